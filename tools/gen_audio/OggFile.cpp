/*
 * Encodes a stereo buffer and writes it page by page. Samples go into the encoder in chunks; after
 * each one the finished blocks become packets, the packets fill pages, and full pages go to the
 * file. The three header packets must come first, and an end mark must follow the last samples.
 * The first failed write stops the work and makes the result false.
 */
#include "tools/gen_audio/OggFile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

namespace gen::audio {

namespace {

bool write_page(std::FILE* f, const ogg_page& page) {
    return std::fwrite(page.header, 1, page.header_len, f) ==
               static_cast<std::size_t>(page.header_len) &&
           std::fwrite(page.body, 1, page.body_len, f) == static_cast<std::size_t>(page.body_len);
}

// Holds the encoder's state and frees it on every path out.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // Set once the four other structures are initialised. Until then only `info` may be cleared,
    // as when the encoder rejects its settings.
    bool ready = false;

    Encoder() { vorbis_info_init(&info); }
    ~Encoder() {
        if (ready) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
            vorbis_comment_clear(&comment);
        }
        // Comes last because the encoder state refers to it.
        vorbis_info_clear(&info);
    }

    // Pulls finished packets out of the encoder and writes their pages.
    bool drain(std::FILE* f) {
        ogg_packet packet;
        ogg_page page;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                // Hands out a page only when enough data has gathered or the stream ends, so
                // packets may wait here between calls.
                while (ogg_stream_pageout(&stream, &page))
                    if (!write_page(f, page)) return false;
            }
        }
        return true;
    }
};

}  // namespace

bool write_ogg(const std::string& path, const Stereo& music, float quality, uint32_t serial) {
    Encoder enc;
    if (vorbis_encode_init_vbr(&enc.info, 2, kRate, quality) != 0) return false;
    vorbis_comment_init(&enc.comment);
    vorbis_comment_add_tag(&enc.comment, "ARTIST", "Quorrel");
    vorbis_comment_add_tag(&enc.comment, "ALBUM", "Lumivane Tarsel");
    vorbis_analysis_init(&enc.dsp, &enc.info);
    vorbis_block_init(&enc.dsp, &enc.block);
    ogg_stream_init(&enc.stream, static_cast<int>(serial));
    enc.ready = true;

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = true;

    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&enc.dsp, &enc.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&enc.stream, &id);
    ogg_stream_packetin(&enc.stream, &comments);
    ogg_stream_packetin(&enc.stream, &codebooks);
    // The audio must start on a fresh page after the headers.
    ogg_page page;
    while (ok && ogg_stream_flush(&enc.stream, &page)) ok = write_page(f, page);

    const std::size_t chunk = 4096;
    for (std::size_t at = 0; ok && at < music.size(); at += chunk) {
        // Never 0, which the encoder would take as the end of the stream. A buffer of 10000 frames
        // goes in as 4096, 4096 and 1808.
        const std::size_t n = std::min(chunk, music.size() - at);
        float** buffer = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(n));
        std::copy_n(music.l.begin() + at, n, buffer[0]);
        std::copy_n(music.r.begin() + at, n, buffer[1]);
        vorbis_analysis_wrote(&enc.dsp, static_cast<int>(n));
        ok = enc.drain(f);
    }
    if (ok) {
        // Zero frames mark the end: the encoder releases its remaining blocks and flags the last
        // packet, so this needs one more drain.
        vorbis_analysis_wrote(&enc.dsp, 0);
        ok = enc.drain(f);
    }
    while (ok && ogg_stream_flush(&enc.stream, &page)) ok = write_page(f, page);
    // Closing comes first in the test so that it happens even after a failure; it also reports
    // errors from data still buffered.
    return std::fclose(f) == 0 && ok;
}

}  // namespace gen::audio
