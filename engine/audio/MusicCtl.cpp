#include "engine/audio/MusicCtl.h"

#include <SDL/SDL_mixer.h>

#include "engine/audio/AudioSwitch.h"
#include "engine/audio/Mus.h"

namespace {

void count_down(Uint32& remaining, Uint32 elapsed) {
    remaining -= elapsed < remaining ? elapsed : remaining;
}

}  // namespace

Uint32 play_job_duration(int loops, Uint32 length_ms, Uint32 start_ms) {
    if (loops < 0) return 0xFFFFFFFFu;
    // A start past the stated end must not wrap around to weeks of
    // silence that block the queue.
    const long long total = static_cast<long long>(loops) * length_ms - start_ms;
    if (total <= 0) return 0;
    if (total > 0xFFFFFFFFll) return 0xFFFFFFFFu;
    return static_cast<Uint32>(total);
}

MusicCtl::PlayMusJob::PlayMusJob(Mus* mus, int loops, int fade_in_ms, Uint32 start_ms)
    : mus(mus),
      loops(loops),
      fade_in_ms(fade_in_ms),
      start_ms(start_ms),
      remaining_ms(mus && mus->is_loaded() ? mus->get_length_ms() : 0) {}

void MusicCtl::PlayMusJob::start() {
    if (!is_audio_enabled()) return;
    if (mus) mus->load();
    if (!mus || !mus->is_loaded()) return;
    // The mixer's audio runs a buffer behind the frame clock, so a fade-out
    // that has ended by our count may still be going on. Starting a track
    // then would block this thread in the mixer, in 100 ms sleeps, until it
    // is over: the job waits for it frame by frame instead.
    waiting_for_fade = Mix_FadingMusic() == MIX_FADING_OUT && Mix_PlayingMusic();
    if (waiting_for_fade) return;
    Mix_VolumeMusic(static_cast<int>(MusicCtl::instance().get_volume() * 128.0f));
    Mix_Music* music = mus->get_music();
    if (start_ms == 0 && fade_in_ms == 0)
        Mix_PlayMusic(music, loops);
    else if (start_ms == 0)
        Mix_FadeInMusic(music, loops, fade_in_ms);
    else
        Mix_FadeInMusicPos(music, loops, fade_in_ms, start_ms / 1000.0);
    remaining_ms = play_job_duration(loops, mus->get_length_ms(), start_ms);
}

void MusicCtl::PlayMusJob::tick(Uint32, Uint32 elapsed) {
    if (waiting_for_fade) {
        start();
        return;
    }
    count_down(remaining_ms, elapsed);
}

void MusicCtl::FadeOutMusJob::start() {
    if (!is_audio_enabled()) {
        remaining_ms = 0;
        return;
    }
    Mix_FadeOutMusic(static_cast<int>(remaining_ms));
}

void MusicCtl::FadeOutMusJob::tick(Uint32, Uint32 elapsed) { count_down(remaining_ms, elapsed); }

MusicCtl& MusicCtl::instance() {
    static MusicCtl controller;
    return controller;
}

MusicCtl::~MusicCtl() { clear(); }

void MusicCtl::set_volume(float x) {
    int v = static_cast<int>(x * 128.0f);
    if (v < 0) v = 0;
    if (v > 128) v = 128;
    volume = v;
    if (is_audio_enabled()) Mix_VolumeMusic(volume);
}

void MusicCtl::play(Mus* mus, int loops, int fade_in_ms, int start_ms) {
    if (fade_in_ms == -1) fade_in_ms = default_fade_in_ms;
    enqueue(new PlayMusJob(mus, loops, fade_in_ms, static_cast<Uint32>(start_ms)));
}

void MusicCtl::play_looped(Mus* mus, int fade_in_ms) { play(mus, -1, fade_in_ms, 0); }

void MusicCtl::fade_out(int ms) {
    if (ms == -1) ms = default_fade_out_ms;
    clear();
    enqueue(new FadeOutMusJob(static_cast<Uint32>(ms)));
}

void MusicCtl::clear() {
    while (!jobs.empty()) {
        delete jobs.front();
        jobs.pop_front();
    }
}

void MusicCtl::enqueue(MusJob* job) {
    if (!job) return;
    jobs.push_back(job);
    if (jobs.size() == 1) job->start();
}

void MusicCtl::tick(Uint32 now, Uint32 elapsed) {
    if (jobs.empty()) return;
    if (jobs.front()->is_running()) jobs.front()->tick(now, elapsed);
    if (jobs.front()->is_running()) return;
    delete jobs.front();
    jobs.pop_front();
    if (!jobs.empty()) jobs.front()->start();
}

void play_music_once(Mus* mus) { MusicCtl::instance().play(mus, 1, 0, 0); }
