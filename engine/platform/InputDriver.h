#pragma once
// Input made by the program itself (a player that plays the game through its touches and
// keys), fed to the game between frames exactly where a person's input arrives.

namespace engine {

class InputDriver {
public:
    virtual ~InputDriver() = default;
    /// Called by the runner after each frame, with the game time in seconds at its end.
    /// Dispatches the input due by then through the director's dispatcher; a driver that
    /// is done asks the director to end.
    virtual void afterFrame(double gameTime) = 0;
};

}  // namespace engine
