#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Routine.h"
#include "platform/Settings.h"

namespace mf {

// The share button: at the end of the frame it was pressed in, a plain-text send request
// goes through the Android bridge to the platform's share chooser.
class ShareBtn : public Behaviour {
public:
    static constexpr const char* kName = "ShareBtn";
    const char* componentName() const override { return kName; }
    void describe(Schema& s) override;

    // The body's default: the store page address from the settings; where none is set,
    // the game's name and a line about it.
    static constexpr const char* kStoreBody = "{storeUrl}";
    static constexpr const char* kAboutTheGame =
        "Mirefang: a crocodile hunts through 25 swampy levels, eating every prey before the time runs out.";

    // A text written "{key}" for a known setting takes that setting's text when the button is
    // created, so the shared words live beside the address they name; any other text, braces
    // and all, is shared as written.
    static std::string withSetting(const std::string& text, const Settings& settings);
    static std::string bodyText(const std::string& body, const Settings& settings);

    void awake() override;
    void OnAndroidTextSharingClick();

    std::string subject = "Mirefang";
    std::string body = kStoreBody;

private:
    Routine ShareAndroidText();
};

}  // namespace mf
