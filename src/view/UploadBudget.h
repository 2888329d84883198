#pragma once

namespace mf {

// How much of one frame may go on building meshes and sending them to the GPU, so a level that
// has just opened comes up over a few frames instead of in one long one. The first piece of a
// frame always goes (a piece bigger than the budget still gets built); later ones go while the
// frame has spent less than the budget since that first piece began.
class UploadBudget {
public:
    explicit UploadBudget(double budgetMs) : budgetMs_(budgetMs) {}

    void startFrame();
    // Whether a piece may be built at `nowMs` (any steady clock); a refusal is remembered.
    bool mayBuild(double nowMs);
    // Whether something had to wait this frame: the frame is not yet whole.
    bool refused() const { return refused_; }

private:
    double budgetMs_;
    bool started_ = false;
    double startMs_ = 0.0;
    bool refused_ = false;
};

}  // namespace mf
