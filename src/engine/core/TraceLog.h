#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Trace.h"

namespace mf {

// Writes trace lines `<t> <kind> <details>`, t in app seconds with 3 decimals, to a stream,
// to a list kept in memory, or both.
class TraceLog final : public Trace {
public:
    using Clock = std::function<double()>;

    explicit TraceLog(std::ostream* out, std::vector<std::string>* lines = nullptr);

    // Where the time of each line comes from (the engine's app time); 0 until set.
    void setClock(Clock clock) { clock_ = std::move(clock); }
    void line(const std::string& kind, const std::string& details) override;

    static std::string format(double seconds, const std::string& kind, const std::string& details);

private:
    std::ostream* out_;
    std::vector<std::string>* lines_;
    Clock clock_;
};

// Where the trace goes when nobody reads it.
class NullTrace final : public Trace {
public:
    void line(const std::string&, const std::string&) override {}
};

}  // namespace mf
