// Reading and writing numbers and strings in big-endian byte order on C
// library streams. This is the encoding of every saved file.
//
// A short read gives 0 (or the bytes that did arrive, for strings) and
// leaves the stream's end-of-file or error indicator set, so a reader of a
// saved file checks file_read_ok() once at the end and rejects a cut or
// damaged file instead of storing the zeros.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/platform/Vec2.h"

std::uint8_t read_u8(std::FILE* f);
std::int8_t read_s8(std::FILE* f);
std::uint16_t read_u16(std::FILE* f);
std::int16_t read_s16(std::FILE* f);
std::uint32_t read_u32(std::FILE* f);
std::int32_t read_s32(std::FILE* f);
// A u32 count n (length + 1), then the characters and a NUL; 0 alone for
// the empty string. Never takes more memory or bytes than the file still
// holds: a count beyond the end yields the bytes that were there and marks
// the stream as failed.
std::string read_string(std::FILE* f);
void read_vec2(std::FILE* f, E2::Vec2<int>& v);

// Each write returns the byte count that its last C library write stored;
// a failure also sets the stream's error indicator (see file_write_ok).
std::size_t write_u8(std::FILE* f, std::uint8_t v);
std::size_t write_s8(std::FILE* f, std::int8_t v);
std::size_t write_u16(std::FILE* f, std::uint16_t v);
std::size_t write_s16(std::FILE* f, std::int16_t v);
std::size_t write_u32(std::FILE* f, std::uint32_t v);
std::size_t write_s32(std::FILE* f, std::int32_t v);
std::size_t write_string(std::FILE* f, const std::string& s);
std::size_t write_vec2(std::FILE* f, const E2::Vec2<int>& v);

// True while every read on the stream so far got all of its bytes.
bool file_read_ok(std::FILE* f);
// True while no write on the stream has failed. Buffered data can still
// fail at flush or close; write_file_safely checks those too.
bool file_write_ok(std::FILE* f);

// The smallest multiple of 8 not below a (-3 gives 0).
int round_up_8(int a);
// Seeks forward to the next multiple of 8 from the start of the file; a
// stream that has already failed is left alone so its failure stays seen.
void skip_to_8(std::FILE* f);
// Writes zero bytes up to the next multiple of 8.
void pad_to_8(std::FILE* f);
