/*
 * Finds and runs a component's operations by letting it describe itself to a schema that catches
 * callables instead of recording fields. Each request builds a new OperationFinder, passes it to
 * describe(), and then asks it what was caught, so nothing is remembered between calls. With a
 * wanted name the finder keeps the matching callables; without one it gathers the names.
 */
#include "Operations.h"

#include <functional>

#include "EngineSchema.h"
#include "Lifecycle.h"
#include "platform/Errors.h"

namespace mf {

namespace {

// The index is that of the alternative held by OperationArg, so the cases must stay in step with
// the order of its alternatives.
const char* kindName(size_t index) {
    switch (index) {
        case 0:
            return "no argument";
        case 1:
            return "a number";
        default:
            return "an object";
    }
}

// Keeps the operation of one name, whatever argument it takes.
class OperationFinder final : public OperationSchema {
public:
    explicit OperationFinder(const std::string* wanted) : wanted_(wanted) {}
    using OperationSchema::field;

    // Each overload fills its own slot, so one name may be listed with several argument kinds.
    // Within one kind, a later listing of the name replaces the earlier.
    void operation(const char* name, std::function<void()> call) override {
        note(name);
        if (matches(name)) plain_ = std::move(call);
    }
    void operation(const char* name, std::function<void(int32_t)> call) override {
        note(name);
        if (matches(name)) number_ = std::move(call);
    }
    void operation(const char* name, std::function<void(SceneObject)> call) override {
        note(name);
        if (matches(name)) object_ = std::move(call);
    }

    bool found() const { return plain_ || number_ || object_; }
    std::vector<std::string> names;

    // The argument's kind must match a filled slot, with no conversion. A mismatch falls through
    // to the error at the end: an object given to an operation that takes a number reports "takes
    // a number, not an object".
    void call(Component& owner, const std::string& name, const OperationArg& arg) const {
        std::string who = std::string(owner.componentName()) + "." + name;
        if (!found())
            throw GameError(std::string(owner.componentName()) + " has no operation '" + name + "'");
        if (const auto* number = std::get_if<int32_t>(&arg)) {
            if (number_) return number_(*number);
        } else if (const auto* object = std::get_if<SceneObject>(&arg)) {
            if (object_) return object_(*object);
        } else if (plain_) {
            return plain_();
        }
        // found() held above, so when the first two slots are empty the object one is filled. If
        // several are filled, the message names just the first.
        std::string takes = plain_ ? kindName(0) : number_ ? kindName(1) : kindName(2);
        throw GameError(who + " takes " + takes + ", not " + kindName(arg.index()));
    }

private:
    bool matches(const char* name) const { return wanted_ && *wanted_ == name; }
    void note(const char* name) {
        if (!wanted_) names.emplace_back(name);
    }

    // Null means that names are being listed. The finder keeps the pointer, not a copy, so the
    // string must outlive it.
    const std::string* wanted_;
    std::function<void()> plain_;
    std::function<void(int32_t)> number_;
    std::function<void(SceneObject)> object_;
};

}  // namespace

bool Operations::has(Component& component, const std::string& name) {
    OperationFinder finder(&name);
    component.describe(finder);
    return finder.found();
}

std::vector<std::string> Operations::names(Component& component) {
    OperationFinder finder(nullptr);
    component.describe(finder);
    return finder.names;
}

void Operations::call(Component& component, const std::string& name, const OperationArg& arg) {
    OperationFinder finder(&name);
    component.describe(finder);
    finder.call(component, name, arg);
}

void Operations::run(Component& component, const std::string& name, const OperationArg& arg) noexcept {
    Lifecycle::safely(component, name.c_str(), [&] { call(component, name, arg); });
}

}  // namespace mf
