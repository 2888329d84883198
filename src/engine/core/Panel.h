#pragma once

#include "platform/Color.h"
#include "platform/Component.h"

namespace mf {

// A filled rectangle behind a UI object's content. A modal one holds the buttons of its
// UI tree while it is shown (ModalPanels).
class Panel final : public Component {
public:
    static constexpr const char* kName = "Panel";
    static constexpr const char* kComponentName = kName;
    const char* componentName() const override { return kName; }
    void describe(Schema& schema) override;

    Color color() const { return color_; }
    bool modal() const { return modal_; }
    // A covering panel (loading, fades) fills the whole window, whatever its rect.
    bool cover() const { return cover_; }

private:
    Color color_{0, 0, 0, 160};
    bool modal_ = false;
    bool cover_ = false;
};

}  // namespace mf
