#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Routine.h"

namespace mf {

// The share button: at the end of the frame it was pressed in, a plain-text send request
// goes through the Android bridge to the platform's share chooser.
class ShareBtn : public Behaviour {
public:
    static constexpr const char* kName = "ShareBtn";
    const char* componentName() const override { return kName; }
    void describe(Schema& s) override;

    // A text written "{key}" takes the settings' text of that key when the button is
    // created, so the shared words live beside the store address they name. The body's
    // default is the settings' share text.
    static constexpr const char* kSettingsBody = "{shareBody}";

    void awake() override;
    void OnAndroidTextSharingClick();

    std::string subject = "Mirefang";
    std::string body = kSettingsBody;

private:
    Routine ShareAndroidText();
};

}  // namespace mf
