// The checks behind the fuzz targets: each reads hostile bytes the way the
// game does and names the first promise the reader broke, or gives an
// empty text when every promise held. The fuzz targets abort on a broken
// promise; the corpus replay tests fail on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

using FuzzCheck = std::string (*)(const std::uint8_t* data, std::size_t size);

// A player file read into a slot: never more memory than a small multiple
// of the file, a rejected file leaves the slot as it was, a dropped game is
// cleared, and whatever is kept indexes only inside the game's tables and
// reads back unchanged after the next save.
std::string check_player_file(const std::uint8_t* data, std::size_t size);

// "highscores.dat" read into the table: never more memory than a small
// multiple of the file, a file not accepted leaves the table as it was and
// the screen shows the default table, and an accepted table has every text
// within its field and reads back unchanged after the next save.
std::string check_high_scores(const std::uint8_t* data, std::size_t size);

// "options.dat" read into the saved options: never more memory than a small
// multiple of the file, a file not accepted leaves the options as they
// were, and accepted options give levels within 0..1 that a visit to the
// options screen keeps, and read back unchanged after the next save.
std::string check_options_file(const std::uint8_t* data, std::size_t size);

// An image file loaded by the image store: its first 8 bytes never matter,
// a loaded image is a whole surface in the display's format, and unloading
// leaves nothing behind.
std::string check_image_prefix(const std::uint8_t* data, std::size_t size);
