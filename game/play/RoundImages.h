// The pictures a round is drawn on: its background, constellation and
// planet. Only one round's are held at a time, so that however many rounds
// a game runs, their pictures take the memory of one.
#pragma once

#include <array>

class Sprite;

class RoundImages {
public:
    // Loads the new round's pictures and releases those of the last round
    // that it does not use; a picture the two share stays loaded as it is.
    void change_to(Sprite& background, Sprite& constellation, Sprite& planet);

private:
    // What the last change loaded; empty before the first.
    std::array<Sprite*, 3> loaded{};
};
