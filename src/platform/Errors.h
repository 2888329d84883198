#pragma once

#include <stdexcept>
#include <string>

namespace mf {

// A step of a game operation that cannot go on. Operation guards catch these and
// end the operation silently for the player; the engine traces them.
class GameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An unset or destroyed object reference was used.
class MissingReference : public GameError {
public:
    using GameError::GameError;
};

// An object lacks the component an operation asked it for.
class MissingComponent : public GameError {
public:
    using GameError::GameError;
};

// A checked list was indexed outside its entries.
class IndexOutOfRange : public GameError {
public:
    using GameError::GameError;
};

}  // namespace mf
