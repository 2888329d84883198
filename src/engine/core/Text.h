/*
 * Holds the content, colour, size and alignment of one text component; size and alignment have
 * getters here but no setters.
 */
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ui.h"

namespace mf {

// An on-screen text. Changes the game makes are traced.
class Text final : public Component, public TextComponent {
public:
    static constexpr const char* kName = "Text";
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;

    // Refers to the component's own string, so copy it to keep the value beyond a change or the
    // component's life.
    const std::string& text() const override { return text_; }
    void setText(const std::string& text) override;
    Color color() const override { return color_; }
    void setColor(Color color) override;

    float size() const { return size_; }
    const std::string& align() const { return align_; }

private:
    std::string text_;
    Color color_ = Color::white();
    float size_ = 28.0f;
    std::string align_ = "center";
};

}  // namespace mf
