/*
 * Limits building per frame by the time since its first piece, so startFrame must run before each
 * frame's requests.
 */
#include "view/UploadBudget.h"

namespace mf {

void UploadBudget::startFrame() {
    started_ = false;
    refused_ = false;
}

bool UploadBudget::mayBuild(double nowMs) {
    if (!started_) {
        started_ = true;
        startMs_ = nowMs;
        return true;
    }
    if (nowMs - startMs_ < budgetMs_) return true;
    refused_ = true;
    return false;
}

}  // namespace mf
