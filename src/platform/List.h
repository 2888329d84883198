#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Errors.h"

namespace mf {

// A list whose every index is checked: stored and loaded numbers index it, so a bad
// one must end the operation rather than read past the end.
template <class T>
class List {
public:
    List() = default;
    explicit List(std::vector<T> items) : items_(std::move(items)) {}

    int32_t size() const { return static_cast<int32_t>(items_.size()); }
    bool empty() const { return items_.empty(); }

    T& at(int64_t index) {
        check(index);
        return items_[static_cast<size_t>(index)];
    }
    const T& at(int64_t index) const {
        check(index);
        return items_[static_cast<size_t>(index)];
    }

    void push_back(T item) { items_.push_back(std::move(item)); }
    void clear() { items_.clear(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    void check(int64_t index) const {
        if (index < 0 || index >= static_cast<int64_t>(items_.size())) {
            throw IndexOutOfRange("index " + std::to_string(index) + " outside a list of " +
                                  std::to_string(items_.size()));
        }
    }

    std::vector<T> items_;
};

}  // namespace mf
