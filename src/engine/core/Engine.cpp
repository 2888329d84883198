/*
 * Runs the game's scenes, clock and input. A frame is made of separate phases: moving the clock,
 * applying queued input, fixed physics steps, updates, scheduled calls and routines, each ending
 * with the removal of destroyed objects where game code ran. Load requests only leave a pending
 * name or a background build, and finishPendingSwitch() makes the switch at a frame boundary,
 * while openNow() and openInline() switch at once. Objects marked to stay move to the persistent
 * set, and the old scene is freed at a later boundary.
 */
#include "Engine.h"

#include <malloc.h>

#include <chrono>
#include <cmath>
#include <iostream>
#include <stdexcept>
#include <typeinfo>

#include "Button.h"
#include "ContentPath.h"
#include "CoreComponents.h"
#include "FixedStep.h"
#include "ModalPanels.h"
#include "Scene.h"
#include "SceneError.h"
#include "SceneFile.h"
#include "SceneNode.h"
#include "SceneSimulation.h"
#include "engine/anim/AnimationComponents.h"
#include "platform/Errors.h"

namespace mf {

namespace {

// A scene that is gone leaves holes all over the heap, next to the scene that was built while
// it ran; without handing their pages back every level played would raise the footprint.
void returnFreedPages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

PrefStore& required(PrefStore* prefs) {
    if (!prefs) throw std::invalid_argument("the engine needs a prefs store");
    return *prefs;
}
EventLogger& required(EventLogger* analytics) {
    if (!analytics) throw std::invalid_argument("the engine needs an analytics logger");
    return *analytics;
}

// The bot looks over every component of the scene for buttons a few times a second. Button
// is final, so its exact type settles it without a cast through the hierarchy.
Button* asButton(Component* component) {
    return component && typeid(*component) == typeid(Button) ? static_cast<Button*>(component) : nullptr;
}

// The first enabled button of a shown object that `wanted` accepts and no modal panel holds;
// nullptr when none.
Button* shownButtonOn(SceneNode& node, const std::function<bool(const Button&)>& wanted) {
    if (!node.activeInHierarchy() || node.destroyed()) return nullptr;
    for (size_t i = 0; i < node.components().size(); ++i) {
        // Components are checked one by one, since a shown object may carry a disabled button
        // beside an enabled one.
        auto* button = asButton(node.components()[i].get());
        if (button && node.componentEnabled(i) && wanted(*button) && ModalPanels::pressable(node))
            return button;
    }
    return nullptr;
}

// The same over an object and what is under it, depth first.
Button* findButton(SceneNode& node, const std::function<bool(const Button&)>& wanted) {
    // A hidden or destroyed object rules out everything under it. An object's own button comes
    // before its children's.
    if (!node.activeInHierarchy() || node.destroyed()) return nullptr;
    if (Button* own = shownButtonOn(node, wanted)) return own;
    for (const auto& child : node.children()) {
        if (Button* found = findButton(*child, wanted)) return found;
    }
    return nullptr;
}

// For each op, the button click(op) would press (the first in tree order), looked for at once.
void firstButtons(SceneNode& node, const std::vector<const char*>& ops, std::vector<Button*>& found) {
    // The first op is the preferred one, so once its button is found no other result can matter
    // and the rest of the tree is skipped. This needs a non-empty list, which clickFirst() makes
    // sure of.
    if (!node.activeInHierarchy() || node.destroyed() || found.front()) return;
    for (size_t i = 0; i < node.components().size(); ++i) {
        auto* button = asButton(node.components()[i].get());
        if (!button || !node.componentEnabled(i)) continue;
        for (size_t k = 0; k < ops.size(); ++k) {
            if (!found[k] && button->op() == ops[k] && ModalPanels::pressable(node)) found[k] = button;
        }
    }
    for (const auto& child : node.children()) firstButtons(*child, ops, found);
}

// What the new scene holds back of `firstShown` is built with the load, and a fault in it fails
// the load, as a fault anywhere in the scene's own file does.
void buildAlong(Scene& scene, const std::string& firstShown) {
    if (firstShown.empty()) return;
    if (auto node = scene.find(firstShown)) node->completeParts();
    scene.rethrowLateFault();
}

// The text of a click in the recording: op "pick" with argument 2 gives "click pick 2", and
// without an argument "click pick".
std::string clickLine(const std::string& op, std::optional<int32_t> arg) {
    return "click " + op + (arg ? " " + std::to_string(*arg) : std::string());
}

}  // namespace

// One scene load in progress. The worker thread writes scene and failure and sets done last, so
// the main thread reads those two only after it has seen done or joined the worker. Without a
// worker, in slices, the main thread alone touches the whole struct.
struct Engine::BackgroundLoad {
    std::string name;
    std::string firstShown;
    std::thread worker;
    std::atomic<bool> done{false};
    std::unique_ptr<Scene> scene;
    std::exception_ptr failure;
    int boundaries = 0;
    // SceneLoading::Slices: what the build reads, taken at the request as a thread's would be,
    // and the build, made at the first boundary.
    std::optional<SceneFile::Inputs> inputs;
    std::optional<SceneBuild> slices;

    // The worker holds a plain pointer to this object, so it must have finished before the members
    // go; destroying a thread that is still joinable would also end the process.
    ~BackgroundLoad() {
        if (worker.joinable()) worker.join();
    }
    void join() {
        if (worker.joinable()) worker.join();
    }
};

Engine::Engine(EngineOptions options, std::function<void(ComponentRegistry&)> registerGame)
    : options_(std::move(options)),
      log_(options_.logLevel, std::cerr),
      trace_(options_.trace ? options_.trace : &nullTrace_),
      audio_(options_.audio ? *options_.audio : silent_, *trace_),
      tracedPrefs_(required(options_.prefs), *trace_),
      tracedAnalytics_(required(options_.analytics), *trace_),
      app_(*trace_, audio_, log_, options_.online, options_.openUrl),
      settings_(SettingsFile::load(options_.contentDir / "settings.json")),
      services_{tracedPrefs_, app_,       *this,   *this,  input_, tracedAnalytics_, options_.bridge,
                settings_,    scheduler_, *trace_, audio_, log_,   gameUs_,          options_.contentDir},
      persistent_(services_, lifecycle_) {
    // The types are registered before any scene can be built, the engine's own first and the
    // game's last. An empty registerGame is allowed.
    registerCoreComponents(registry_);
    registerPhysicsComponents(registry_);
    registerAnimationComponents(registry_);
    if (registerGame) registerGame(registry_);
}

// The order matters. The worker is joined first because it uses the registry and services;
// scheduled calls are dropped before their owners go; the scene ends while services_.current still
// points to it and the persistent objects still exist.
Engine::~Engine() {
    cancelBackground();
    scheduler_.dropIf([](Component&) { return true; });
    if (scene_) scene_->end();
    services_.current = nullptr;
    left_.reset();
    scene_.reset();
    persistent_.clear();
}

std::string Engine::sceneName() const {
    return scene_ ? scene_->name() : std::string();
}

void Engine::checkSceneName(const std::string& scene) const {
    std::error_code error;
    // The name is tested before a path is made from it, so a name with slashes or dots never
    // reaches the file system. A file system error counts as a missing scene.
    if (!ContentPath::plainName(scene) ||
        !std::filesystem::is_regular_file(SceneFile::scenePath(options_.contentDir, scene), error)) {
        throw GameError("no scene \"" + scene + "\"");
    }
}

// Gathers what a scene build needs, including the objects from outside its own file that will
// still be there when it starts. It walks live trees, so it belongs on the main thread. Destroyed
// objects are left out together with their children.
SceneFile::Inputs Engine::loaderInputs() const {
    SceneFile::Inputs inputs{options_.contentDir,
                             registry_,
                             const_cast<EngineServices&>(services_),
                             const_cast<Lifecycle&>(lifecycle_),
                             {}};
    std::function<void(const std::shared_ptr<SceneNode>&)> add = [&](const std::shared_ptr<SceneNode>& node) {
        if (node->destroyed()) return;
        inputs.outside.emplace(node->id(), node);
        for (const auto& child : node->children()) add(child);
    };
    for (const auto& root : persistent_.roots()) add(root);
    // Objects of the running scene marked to stay join the kept ones at the switch.
    if (scene_) {
        for (const auto& root : scene_->roots()) {
            if (root->persistent()) add(root);
        }
    }
    return inputs;
}

std::unique_ptr<Scene> Engine::build(const std::string& scene) const {
    return SceneFile::load(scene, loaderInputs());
}

// The "Boot" scene is optional. It is opened first, so that objects it marks to stay are already
// kept when the first scene replaces it.
void Engine::boot(const std::string& firstScene) {
    std::error_code error;
    if (std::filesystem::is_regular_file(SceneFile::scenePath(options_.contentDir, "Boot"), error)) {
        openNow("Boot");
    }
    openNow(firstScene);
}

void Engine::openNow(const std::string& scene) {
    // A bad name throws before anything is cancelled, so an earlier pending load survives it.
    checkSceneName(scene);
    cancelBackground();
    pendingImmediate_.reset();
    // The new scene is built in full before the running one is touched; if the build throws, the
    // running scene stays.
    switchTo(build(scene));
    freeLeftSceneNow();
}

void Engine::openInline(const std::string& sceneJson) {
    cancelBackground();
    pendingImmediate_.reset();
    switchTo(SceneFile::parse(sceneJson, "<inline scene>", loaderInputs()));
    freeLeftSceneNow();
}

// Only notes the name. The build and the switch wait for finishPendingSwitch(), so the code that
// asks can finish its frame in the scene it belongs to. A later request replaces an earlier one of
// either kind.
void Engine::loadImmediately(const std::string& scene) {
    checkSceneName(scene);
    cancelBackground();
    pendingImmediate_ = scene;
}

void Engine::loadInBackground(const std::string& scene, const std::string& firstShown) {
    checkSceneName(scene);
    cancelBackground();
    pendingImmediate_.reset();
    background_ = std::make_unique<BackgroundLoad>();
    BackgroundLoad* load = background_.get();
    load->name = scene;
    load->firstShown = firstShown;
    if (options_.loading == SceneLoading::Slices) {
        load->inputs.emplace(loaderInputs());
        return;
    }
    // The objects kept across loads are looked up here, on the main thread, and only read there.
    load->worker = std::thread([load, scene, inputs = loaderInputs()] {
        // An exception leaving a thread's function would end the process, so it is stored and
        // thrown again on the main thread at the switch.
        try {
            load->scene = SceneFile::load(scene, inputs);
            buildAlong(*load->scene, load->firstShown);
        } catch (...) {
            load->failure = std::current_exception();
        }
        load->done = true;
    });
}

void Engine::cancelBackground() {
    if (background_) {
        // The worker is not interrupted: this waits until its build is complete, then throws the
        // result away.
        background_->join();
        background_.reset();
    }
}

// Called at a frame boundary to move loading along. An immediate request goes first. For a
// background load, Slices builds a little more on each call, AtBoundary waits for the worker, and
// the remaining mode looks whether it is done and otherwise leaves it for the next call.
void Engine::finishPendingSwitch() {
    releaseLeftScene();
    if (scene_) scene_->rethrowLateFault();
    if (pendingImmediate_) {
        // The request is cleared before the switch, because code started by the new scene may ask
        // for another load, which must not be wiped out afterwards.
        std::string scene = *pendingImmediate_;
        pendingImmediate_.reset();
        switchTo(build(scene));
        return;
    }
    if (!background_) return;
    if (holdLoads_) {
        // While loads are held, each switch uses up one permission; without one the load stays
        // where it is, finished or not.
        if (loadSwitches_ == 0) return;
        --loadSwitches_;
        // A held load switches when it is told to: slices still to build are built now.
        if (options_.loading == SceneLoading::Slices) {
            while (!buildSlice(*background_)) {
            }
        }
    } else if (options_.loading == SceneLoading::Slices) {
        if (!buildSlice(*background_)) return;
    } else if (options_.loading == SceneLoading::AtBoundary) {
        // The build completes by this boundary; the scene it replaces runs one more frame.
        background_->join();
        // The first boundary returns after the join and the second switches, which makes the frame
        // of the switch the same however fast the disk is. A failed build does not wait for the
        // second.
        if (background_->boundaries++ == 0 && !background_->failure) return;
    } else if (!background_->done) {
        return;
    }
    background_->join();
    // Taken out of background_ first, so that a rethrown failure leaves no load behind and a load
    // requested by the new scene finds the place free.
    std::unique_ptr<BackgroundLoad> load = std::move(background_);
    if (load->failure) std::rethrow_exception(load->failure);
    // Recorded ahead of the switch, so it stands before anything the new scene records as it
    // begins.
    record("loaded");
    switchTo(std::move(load->scene));
}

// Does one boundary's share of a sliced load. Returns true when the build is finished or has
// failed, with the fault kept in load.failure, and false when there is more to do.
bool Engine::buildSlice(BackgroundLoad& load) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto budget = std::chrono::duration<double>(options_.sliceSeconds);
    try {
        if (!load.slices) {
            load.slices.emplace(load.name, *load.inputs);
            if (Clock::now() - start >= budget) return false;
        }
        if (!load.scene) {
            bool more = true;
            // The loop runs at least one step however small the budget, so a load always moves on.
            // The clock is read only between steps: with a budget of 4 ms and steps of 3 ms two
            // steps run, 6 ms in all.
            do {
                more = load.slices->step();
            } while (more && Clock::now() - start < budget);
            if (more) return false;
            // The scene is stored in the load, so that a later call skips the steps and goes
            // straight on to buildAlong().
            load.scene = load.slices->take();
            // What is built along comes whole, in a boundary of its own when this one is spent.
            if (!load.firstShown.empty() && Clock::now() - start >= budget) return false;
        }
        buildAlong(*load.scene, load.firstShown);
    } catch (...) {
        load.failure = std::current_exception();
    }
    return true;
}

// Replaces the running scene. Kept roots are handed over before the old scene ends, so they do not
// end with it. The new scene becomes current before begin(), so its components already find it
// through the services.
void Engine::switchTo(std::unique_ptr<Scene> next) {
    if (scene_) {
        for (const auto& root : scene_->takePersistentRoots()) persistent_.adopt(root);
        Scene* old = scene_.get();
        scene_->end();
        // Drops calls and routines whose owner is gone or still belongs to the old scene. It has
        // to come after the handover above, which decides the host that kept objects are judged
        // by.
        scheduler_.dropIf([old](Component& owner) {
            auto node = nodeOf(owner);
            return !node || node->host() == old;
        });
        services_.current = nullptr;
        // Handles to its objects see them gone now, as if they were freed already.
        for (const auto& root : scene_->roots()) root->markGone();
        // Only set aside here; releaseLeftScene() frees it at a later boundary, which keeps that
        // cost out of the frame of the switch.
        left_ = std::move(scene_);
    }
    scene_ = std::move(next);
    services_.current = scene_.get();
    trace_->line("scene", scene_->name());
    scene_->begin();
    scene_->rethrowLateFault();
}

// Works in two stages over two calls: the first frees the old scene, the next hands its memory
// pages back. This spreads the cost over two boundaries.
void Engine::releaseLeftScene() {
    if (left_) {
        left_.reset();
        lifecycle_.forgetExpired();
        pagesToReturn_ = true;
    } else if (pagesToReturn_) {
        pagesToReturn_ = false;
        returnFreedPages();
    }
}

void Engine::freeLeftSceneNow() {
    // Two calls, one for each stage, so that both are finished on return.
    releaseLeftScene();
    releaseLeftScene();
}

// Visits the running scene's roots, then the kept ones. The walk goes by index and asks for the
// size on each turn, since a visit runs game code that may add roots, which could invalidate an
// iterator.
void Engine::forEachRoot(const std::function<void(SceneNode&)>& visit) {
    if (scene_) {
        const auto& roots = scene_->roots();
        for (size_t i = 0; i < roots.size(); ++i) visit(*roots[i]);
    }
    const auto& kept = persistent_.roots();
    for (size_t i = 0; i < kept.size(); ++i) visit(*kept[i]);
}

// Destroyed objects are taken out here, after a walk over the tree and not during it, so code that
// destroys an object does not pull it from under the loop.
void Engine::afterPhase() {
    lifecycle_.removeDestroyed();
}

// One step of fixed length: pending starts, then fixedUpdate, then animation, and last the physics
// world with its trigger events. Events therefore reflect the positions after this step's
// movement.
void Engine::physicsStep() {
    lifecycle_.runPendingStarts();
    float dt = static_cast<float>(kStepSeconds);
    deltaTime_ = dt;
    forEachRoot([dt](SceneNode& root) {
        root.runStep(Component::kFixedUpdateStep,
                     [dt](Component& c) { Lifecycle::safely(c, "fixedUpdate", [&] { c.fixedUpdate(dt); }); });
    });
    if (scene_) {
        SceneSimulation& world = scene_->physics();
        world.animate(dt);
        for (const TriggerEvent& event : world.step(dt)) {
            // Events hold weak references, because a handler run for an earlier event may have led
            // to either object being freed.
            auto self = event.self.lock();
            auto other = event.other.lock();
            if (!self || !other || other->destroyed()) continue;
            // The other side may have gone inactive earlier in this walk.
            auto* selfNode = dynamic_cast<SceneNode*>(self.get());
            if (!selfNode) continue;
            for (size_t i = 0; i < selfNode->components().size(); ++i) {
                // Tested again for each component, since the handler just run may have disabled,
                // hidden or destroyed the object.
                if (!selfNode->componentEnabled(i) || !selfNode->activeInHierarchy() ||
                    selfNode->destroyed()) {
                    continue;
                }
                // The copied pointer keeps the component alive while its own handler runs.
                std::shared_ptr<Component> c = selfNode->components()[i];
                SceneObject otherObject(other);
                if (event.entered) {
                    Lifecycle::safely(*c, "onTriggerEnter", [&] { c->onTriggerEnter(otherObject); });
                } else {
                    Lifecycle::safely(*c, "onTriggerExit", [&] { c->onTriggerExit(otherObject); });
                }
            }
        }
    }
    afterPhase();
}

// Turns the app's clock into game time, counted in whole microseconds so that rounding does not
// build up. From 1.000 s to 1.016 s is 16000 us; if clampFrame() lets that through, a time scale
// of 0.5 gives 8000 us of game time and a deltaTime_ of 0.008.
void Engine::advanceClock(double appSeconds) {
    int64_t now = std::llround(appSeconds * 1e6);
    int64_t frameUs = clampFrame(now - appUs_);
    // The clock never moves back: an earlier time leaves appUs_ where it was.
    if (now > appUs_) appUs_ = now;
    float scale = app_.timeScale();
    if (record_) record_->frame(appSeconds);
    // A scale of 0 or below stops game time, and the frame phases still run with a dt of 0.
    frameGameUs_ = scale > 0.0f ? std::llround(static_cast<double>(frameUs) * scale) : 0;
    gameUs_ += frameGameUs_;
    deltaTime_ = static_cast<float>(static_cast<double>(frameGameUs_) / 1e6);
}

void Engine::applyQueuedPresses() {
    for (const InputQueue::Press& entry : queue_.takePresses()) {
        if (const auto* picked = std::get_if<InputQueue::PressButton>(&entry)) {
            auto node = std::dynamic_pointer_cast<SceneNode>(picked->button.lock());
            // The button was picked earlier and is looked at again now: its object may have been
            // freed or hidden since, or covered by a modal panel, and then the press is dropped.
            Button* button = node ? shownButtonOn(*node, [](const Button&) { return true; }) : nullptr;
            if (button) pressPicked(*button);
        } else if (const auto* keys = std::get_if<InputQueue::PressShortcut>(&entry)) {
            for (const std::string& shortcut : keys->shortcuts) {
                // The shortcuts are alternatives in order of preference; the first that finds a
                // shown button ends the search.
                if (pressShortcut(shortcut)) break;
            }
        } else {
            input_.pressJump();
        }
    }
}

void Engine::applyPlatformEvents() {
    for (const InputQueue::PlatformEvent& event : queue_.takePlatformEvents()) {
        if (const auto* focus = std::get_if<InputQueue::Focus>(&event)) {
            setFocus(focus->gained);
        } else {
            quit();
        }
    }
}

void Engine::runPhysicsSteps() {
    FixedSteps plan = fixedSteps(accumulatorUs_, frameGameUs_);
    // Time too short for a step is carried over to the next frame, so one frame may run no step
    // and another several.
    accumulatorUs_ = plan.remainderUs;
    for (int i = 0; i < plan.steps; ++i) physicsStep();
}

void Engine::runUpdates() {
    lifecycle_.runPendingStarts();
    float dt = static_cast<float>(static_cast<double>(frameGameUs_) / 1e6);
    // Set again because the physics steps left the fixed step length in deltaTime_.
    deltaTime_ = dt;
    forEachRoot([dt](SceneNode& root) {
        root.runStep(Component::kUpdateStep,
                     [dt](Component& c) { Lifecycle::safely(c, "update", [&] { c.update(dt); }); });
    });
    afterPhase();
}

void Engine::runDueCalls() {
    scheduler_.runDueCalls(gameUs_);
    afterPhase();
}

void Engine::resumeRoutines() {
    scheduler_.resumeRoutines(gameUs_);
    afterPhase();
}

void Engine::resumeEndOfFrame() {
    scheduler_.resumeEndOfFrame(gameUs_);
    afterPhase();
}

std::shared_ptr<SceneNode> Engine::find(const std::string& id) const {
    if (scene_) {
        // An object of the running scene is found before a kept one with the same id.
        if (auto node = scene_->find(id)) return node;
    }
    return persistent_.find(id);
}

std::vector<SceneNode*> Engine::persistentRoots() {
    std::vector<SceneNode*> roots;
    for (const auto& root : persistent_.roots()) roots.push_back(root.get());
    return roots;
}

bool Engine::click(const std::string& op, std::optional<int32_t> arg) {
    Button* found = nullptr;
    forEachRoot([&](SceneNode& root) {
        // forEachRoot() cannot be stopped early, so the later roots are passed over by this test.
        if (!found) {
            // Without an argument any button with the op matches; with one, the button's own
            // argument must be equal.
            found =
                findButton(root, [&](const Button& b) { return b.op() == op && (!arg || b.arg() == arg); });
        }
    });
    if (!found) return false;
    record(clickLine(op, arg));
    press(*found);
    return true;
}

// Presses the button of the earliest op in the list that has one shown, wherever it stands in the
// tree. For "resume" then "next", a resume button wins even when a next button comes before it.
bool Engine::clickFirst(std::initializer_list<const char*> ops) {
    // The tree search reads the first element of the result list, so an empty list must not get
    // that far.
    if (ops.size() == 0) return false;
    const std::vector<const char*> wanted(ops);
    std::vector<Button*> found(wanted.size(), nullptr);
    forEachRoot([&](SceneNode& root) { firstButtons(root, wanted, found); });
    for (size_t k = 0; k < wanted.size(); ++k) {
        if (!found[k]) continue;
        record(clickLine(wanted[k], std::nullopt));
        press(*found[k]);
        return true;
    }
    return false;
}

void Engine::missedClick(const std::string& op, std::optional<int32_t> arg) {
    record(clickLine(op, arg));  // a replay misses it the same way
    trace_->line("error", "no shown button for " + op);
}

bool Engine::pressShortcut(const std::string& shortcut) {
    Button* found = nullptr;
    forEachRoot([&](SceneNode& root) {
        if (!found) found = findButton(root, [&](const Button& b) { return b.shortcut() == shortcut; });
    });
    if (!found) return false;
    pressPicked(*found);
    return true;
}

bool Engine::pressObject(const std::string& objectId) {
    std::shared_ptr<SceneNode> node = find(objectId);
    Button* button = node ? shownButtonOn(*node, [](const Button&) { return true; }) : nullptr;
    if (!button) return false;
    pressPicked(*button);
    return true;
}

void Engine::pressPicked(Button& button) {
    // Recorded by object id, not by op as in click(), since the exact object was picked here and
    // several buttons may share an op.
    if (auto node = nodeOf(button)) record("press " + node->id());
    press(button);
}

void Engine::press(Button& button) {
    // The operation may destroy the button's own object, so this reference keeps the button alive
    // until the cleanup below is done.
    auto keep = button.shared_from_this();
    if (!button.sound().empty()) audio_.play(button.sound(), false, kPressVolume);
    button.press();
    afterPhase();
}

void Engine::reportFailure(const std::string& where, const std::string& what) {
    // The persistent set's context is used because it is there even when no scene is open.
    persistent_.context().reportFailure(where, what);
}

// Runs the operation on the first component of the object that has it, as a button press does. An
// unknown id or operation is reported, not thrown.
void Engine::dispatch(const std::string& objectId, const std::string& op, const OperationArg& arg) {
    auto node = find(objectId);
    if (!node) {
        reportFailure(objectId + "." + op, "no object with id \"" + objectId + "\"");
        return;
    }
    for (const auto& component : node->components()) {
        if (!Operations::has(*component, op)) continue;
        Operations::run(*component, op, arg);
        afterPhase();
        return;
    }
    reportFailure(objectId + "." + op, "object \"" + objectId + "\" has no operation '" + op + "'");
}

void Engine::call(const std::string& objectId, const std::string& op) {
    dispatch(objectId, op, {});
}

void Engine::call(const std::string& objectId, const std::string& op, int32_t arg) {
    dispatch(objectId, op, arg);
}

void Engine::call(const std::string& objectId, const std::string& op, const std::string& objectArgId) {
    // The argument is looked up before the target, so an unknown id stops the call before any
    // operation runs.
    auto argument = find(objectArgId);
    if (!argument) {
        reportFailure(objectId + "." + op, "no object with id \"" + objectArgId + "\"");
        return;
    }
    dispatch(objectId, op, SceneObject(argument));
}

void Engine::quit() {
    // Recorded on each request, while app_.quit() acts only on the first.
    record("quit");
    app_.quit();
}

void Engine::setRecord(InputRecord* record) {
    // Only the pointer is kept: the caller owns the record and must pass null before it goes away.
    record_ = record;
    // The controls spell out their changes only while a recording keeps them: the bot
    // moves the stick every frame.
    if (record) {
        input_.onChange([this](const std::string& line) { this->record(line); });
    } else {
        input_.onChange(nullptr);
    }
}

void Engine::setFocus(bool gained) {
    // Recorded before the components hear of it, so that whatever they cause to be recorded
    // follows this line.
    record(gained ? "focus gained" : "focus lost");
    forEachRoot([gained](SceneNode& root) {
        root.forEachEnabled(
            [gained](Component& c) { Lifecycle::safely(c, "onFocus", [&] { c.onFocus(gained); }); });
    });
    afterPhase();
}

}  // namespace mf
