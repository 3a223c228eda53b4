#pragma once
// How the game's code says that something failed. One convention:
//
//  - What can fail returns Expected<T, E>: the value, or an error of a type
//    that says what failed (FileError names the file and the reason; a
//    std::string is a sentence for the player or stderr). An action with
//    no value returns Expected<void, E>.
//  - std::optional means only "there may be no value" (no such display
//    mode, no answer yet), never "it failed, for a reason we dropped".
//  - No bool with an out-parameter: the value travels in the Expected.
//  - Outcomes the game itself defines (a march that leaves the map, a
//    display switch's DISP_CHANGE result, a box's answer) are named values
//    or enums, as the game's rules give them, not errors.
//  - A failure the game tolerates (a sound that does not decode) is said in
//    one line on stderr where it is met, and play goes on.
//
// Nothing throws to report a failure, with one exception: a replay that
// departs from its demo throws Divergence (ui/demo/demo_player.h) from
// deep inside the game's nested loops (a game inside a game's pump inside
// a box), where unwinding them all at once is the honest way out. RunGame
// (ui/run_game.cpp) catches it, and anything unexpected, in one place: the
// player is told, and the window closes through the one way out.

#include <optional>
#include <utility>
#include <variant>

namespace mc {

template <typename E>
struct Unexpected {
  E error;
};

template <typename E>
Unexpected<E> Fail(E error) {
  return Unexpected<E>{std::move(error)};
}

template <typename T, typename E>
class Expected {
 public:
  Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Expected(Unexpected<E> failure) : state_(std::in_place_index<1>, std::move(failure.error)) {}

  bool has_value() const { return state_.index() == 0; }
  explicit operator bool() const { return has_value(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  const E& error() const { return std::get<1>(state_); }

  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

 private:
  std::variant<T, E> state_;
};

// Done, or why not: `return {};` reports success.
template <typename E>
class Expected<void, E> {
 public:
  Expected() = default;
  Expected(Unexpected<E> failure) : error_(std::move(failure.error)) {}

  bool has_value() const { return !error_; }
  explicit operator bool() const { return has_value(); }
  const E& error() const { return *error_; }

 private:
  std::optional<E> error_;
};

}  // namespace mc
