/*
 * Passes calls from C++ to JavaScript in the browser page. The functions in mf::web hand over any
 * strings as C pointers, and the EM_JS bodies decode them before returning. Clipboard and share
 * promises settle later, so their outcome reaches the console and not the caller.
 */
#include "web/WebPage.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, mf_copy_text, (const char* text), {
    const value = UTF8ToString(text);
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(value).catch((e) => console.warn("mirefang: cannot copy: " + e));
    } else {
        console.warn("mirefang: this browser gives no clipboard");
    }
});

// Returns 1 once sharing has been requested; a share the player cancels still counts as 1.
EM_JS(int, mf_share_text, (const char* subject, const char* body), {
    if (!navigator.share) return 0;
    navigator.share({title: UTF8ToString(subject), text: UTF8ToString(body)})
        .catch((e) => console.warn("mirefang: share ended: " + e));
    return 1;
});

// The link is named after the last path segment, so "/shots/a.png" downloads as "a.png". The URL
// is revoked ten seconds later, as the browser may still be reading it right after the click.
EM_JS(void, mf_offer_download, (const char* path), {
    const name = UTF8ToString(path);
    const bytes = FS.readFile(name);
    const url = URL.createObjectURL(new Blob([bytes], {type: "image/png"}));
    const link = document.createElement("a");
    link.href = url;
    link.download = name.split("/").pop();
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
});

EM_JS(void, mf_show_ended, (), {
    if (Module.showEnded) Module.showEnded();
});
// clang-format on

namespace mf::web {

void copyText(const std::string& text) {
    mf_copy_text(text.c_str());
}

bool shareText(const std::string& subject, const std::string& body) {
    return mf_share_text(subject.c_str(), body.c_str()) != 0;
}

void offerDownload(const std::string& path) {
    mf_offer_download(path.c_str());
}

void showEnded() {
    mf_show_ended();
}

}  // namespace mf::web
