/*
 * Exercises sound records, the music job queue and the mixer switch against the real SDL mixer,
 * with small WAV files generated on the spot. Tests that need an open mixer use the fixture, which
 * opens it and empties the music queue; the others check plain arithmetic and records. Music time
 * is simulated by ticking the controller, while the mixer's own fades run in real time, and
 * several tests turn on that difference. Sound records, volume and the audio switch are shared by
 * the whole program, so tests use their own file names and put settings back.
 */
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioSwitch.h"
#include "engine/audio/Mus.h"
#include "engine/audio/MusicCtl.h"
#include "engine/audio/Snd.h"
#include "engine/audio/SoundHandles.h"
#include "engine/frame/MenuTDE.h"
#include "engine/platform/ErrorReport.h"

namespace {

// A plain 16-bit PCM mono WAV of the given length, written by the test.
std::string write_wav(const std::string& name, int ms) {
    const std::string path = std::string(::testing::TempDir()) + name;
    // The division truncates: 50 ms gives 22050 * 50 / 1000 = 1102 samples. The product is an int,
    // so lengths have to stay below about 97 seconds; the longest used here is 5.
    const int rate = 22050, samples = rate * ms / 1000;
    // WAV numbers are little-endian, so the bytes are pushed lowest first, whatever the machine's
    // own order.
    auto le32 = [](std::vector<unsigned char>& v, Uint32 x) {
        for (int i = 0; i < 4; ++i) v.push_back(static_cast<unsigned char>(x >> (8 * i)));
    };
    auto le16 = [](std::vector<unsigned char>& v, Uint16 x) {
        v.push_back(x & 0xFF);
        v.push_back(x >> 8);
    };
    std::vector<unsigned char> d;
    for (char c : std::string("RIFF")) d.push_back(c);
    // The RIFF size counts what follows this field: 36 bytes of headers and two bytes per sample.
    // For 1102 samples that is 36 + 2204 = 2240.
    le32(d, 36 + samples * 2);
    for (char c : std::string("WAVEfmt ")) d.push_back(c);
    // The format block is 16 bytes long: PCM, one channel, the sample rate, bytes per second,
    // bytes per sample frame and bits per sample. The rate fields must agree with the two-byte
    // mono samples pushed below.
    le32(d, 16);
    le16(d, 1);
    le16(d, 1);
    le32(d, rate);
    le32(d, rate * 2);
    le16(d, 2);
    le16(d, 16);
    for (char c : std::string("data")) d.push_back(c);
    le32(d, samples * 2);
    // A sawtooth that climbs from 0 to 9800 and restarts after 50 samples, well inside the signed
    // 16-bit range.
    for (int i = 0; i < samples; ++i) le16(d, static_cast<Uint16>((i % 50) * 200));
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(d.data(), 1, d.size(), f);
    std::fclose(f);
    return path;
}

// Opens the mixer for one test and closes it again. The controller is a singleton that outlives
// the fixture, so its queue is emptied on both sides and no job leaks from one test into another.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_audio_enabled(true);
        set_sound_volume(1.0f);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_TRUE(open_audio_mixer());
        MusicCtl::instance().clear();
    }
    void TearDown() override {
        // Jobs go before the mixer is halted and closed, so none is left in the queue referring to
        // music on a closed device.
        MusicCtl::instance().clear();
        Mix_HaltMusic();
        Mix_CloseAudio();
        SDL_Quit();
        set_audio_enabled(true);
        set_sound_volume(1.0f);
    }
    // Ticks the controller in 10 ms frames.
    static void run_ms(Uint32 ms) {
        // The time passed as now starts at 0 again on each call; what adds up across calls is the
        // 10 ms of elapsed time per tick. A length that is no multiple of 10 is rounded up: 15
        // would make two ticks.
        for (Uint32 t = 0; t < ms; t += 10) MusicCtl::instance().tick(t, 10);
    }
    // The mixer fades on the audio thread, in real time.
    static void wait_for_mixer_fade_out() {
        // Gives up after 300 waits of 10 ms, about three seconds, so that a stuck fade fails a
        // later check and does not hang the run.
        for (int i = 0; i < 300 && Mix_FadingMusic() == MIX_FADING_OUT; ++i) SDL_Delay(10);
    }
};

TEST(SoundVolume, ClampsAndTruncates) {
    const struct {
        float in;
        int stored;
    } cases[] = {
        {-0.2f, 0}, {1.7f, 128}, {0.5f, 64}, {0.0f, 0}, {1.0f, 128}, {0.3f, 38},
    };
    for (const auto& c : cases) {
        set_sound_volume(c.in);
        EXPECT_EQ(sound_volume_level(), c.stored) << c.in;
        EXPECT_FLOAT_EQ(get_sound_volume(), c.stored / 128.0f);
    }
    // The volume is global and this test has no fixture to reset it.
    set_sound_volume(1.0f);
}

// A second request for a path returns the existing record and ignores its volume argument;
// set_volume is what changes it later. Volumes outside 0..1 are clamped both at creation and when
// set.
TEST(SndRecords, OnePerPathWithTheFirstVolume) {
    Snd* a = Snd::get("records/one.wav", 0.25f);
    Snd* b = Snd::get("records/one.wav", 0.9f);
    EXPECT_EQ(a, b);
    EXPECT_FLOAT_EQ(a->get_volume(), 0.25f);
    EXPECT_FLOAT_EQ(Snd::get("records/loud.wav", 1.5f)->get_volume(), 1.0f);
    EXPECT_FLOAT_EQ(Snd::get("records/neg.wav", -1.0f)->get_volume(), 0.0f);
    a->set_volume(3.0f);
    EXPECT_FLOAT_EQ(a->get_volume(), 1.0f);
}

// The channel gets the product of both volumes on the mixer's scale of 128, rounded down: 0.5 *
// 0.6 * 128 = 38.4 becomes 38.
TEST(SndRecords, ChannelVolumeScalesTheGlobalVolume) {
    Snd* s = Snd::get("records/channel.wav", 0.5f);
    const struct {
        float global, own;
        int channel;
    } cases[] = {
        {1.0f, 0.5f, 64},
        {0.5f, 0.6f, 38},
        {0.0f, 1.0f, 0},
        {1.0f, 1.0f, 128},
    };
    for (const auto& c : cases) {
        set_sound_volume(c.global);
        s->set_volume(c.own);
        EXPECT_EQ(s->channel_volume(), c.channel) << c.global << " " << c.own;
    }
    set_sound_volume(1.0f);
}

// The duration is loops times length less the start offset: 1 * 139000 - 39000 = 100000. A hundred
// thousand loops of 100000 ms make 10^10, too large for 32 bits, so the result stays at the
// largest value, which also stands for endless looping (-1).
TEST(MusicJobs, DurationSaturatesInsteadOfWrapping) {
    const struct {
        int loops;
        Uint32 length, start, duration;
    } cases[] = {
        {1, 139000, 39000, 100000},
        {2, 1000, 0, 2000},
        {-1, 1000, 0, 0xFFFFFFFFu},
        {1, 1000, 5000, 0},  // a start past the end
        {0, 1000, 0, 0},
        {100000, 100000, 0, 0xFFFFFFFFu},
    };
    for (const auto& c : cases)
        EXPECT_EQ(play_job_duration(c.loops, c.length, c.start), c.duration)
            << c.loops << " " << c.length << " " << c.start;
}

TEST_F(AudioTest, PendingSoundsLoadOneAtATimeSkippingLoadedOnes) {
    const std::string a = write_wav("pend_a.wav", 50), b = write_wav("pend_b.wav", 50);
    Snd* sa = Snd::get(a, 1.0f);
    Snd* sb = Snd::get(b, 1.0f);
    while (Snd::has_pending() && !(sa->is_loaded() || sb->is_loaded())) Snd::load_next_pending();
    // Whatever else was pending, a (which sorts first) is loaded before b.
    EXPECT_TRUE(sa->is_loaded());
    // Had one call loaded more than one sound, b would be loaded here as well.
    EXPECT_FALSE(sb->is_loaded());
    Snd::load_next_pending();
    EXPECT_TRUE(sb->is_loaded());

    while (Snd::has_pending()) Snd::load_next_pending();  // only this test's sounds from here
    const std::string c = write_wav("pend_c.wav", 50), d = write_wav("pend_d.wav", 50);
    Snd* sc = Snd::get(c, 1.0f);
    Snd* sd = Snd::get(d, 1.0f);
    sc->load();                // already loaded, still pending, sorts first
    Snd::load_next_pending();  // one call passes over c and loads d
    EXPECT_TRUE(sd->is_loaded());
    EXPECT_FALSE(Snd::has_pending());

    const std::string e = write_wav("pend_e.wav", 50), f = write_wav("pend_f.wav", 50);
    Snd* se = Snd::get(e, 1.0f);
    Snd* sf = Snd::get(f, 1.0f);
    sf->load();                // loaded, but sorts last
    Snd::load_next_pending();  // loads e and stops
    EXPECT_TRUE(se->is_loaded());
    // The call stopped once e was loaded, so f keeps its pending entry although its data is there.
    // The next call finds nothing to load and just clears that entry.
    EXPECT_TRUE(Snd::has_pending());
    Snd::load_next_pending();
    EXPECT_FALSE(Snd::has_pending());
}

TEST_F(AudioTest, MissingSoundStaysSilentAndUnloaded) {
    Snd* s = Snd::get("no/such/file.wav", 1.0f);
    s->load();
    EXPECT_FALSE(s->is_loaded());
    s->play();  // nothing happens, nothing crashes
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// A sound or track that does not load is named once on stderr, with the
// mixer's reason, however often it is tried.
TEST_F(AudioTest, AFileThatDoesNotLoadIsSaidOnce) {
    // Error lines begin with the program name, so a known one is set for the comparison and the
    // old one put back.
    const std::string saved_name = E2::program_name();
    E2::set_program_name("audio test");
    // This file exists but holds no music, so it covers a failure in decoding, while the sound
    // below covers a missing file.
    const std::string broken = std::string(::testing::TempDir()) + "broken.ogg";
    FILE* f = std::fopen(broken.c_str(), "wb");
    std::fputs("not music", f);
    std::fclose(f);
    Snd* sound = Snd::get("no/such/sound.wav", 1.0f);
    Mus* music = Mus::get(broken, 1000);
    ::testing::internal::CaptureStderr();
    // The music is tried both directly and through a queued job, since either route could print
    // the message again.
    for (int i = 0; i < 3; ++i) {
        sound->load();
        music->load();
        MusicCtl::instance().play(music, 1, 0, 0);
        run_ms(20);
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    E2::set_program_name(saved_name);
    std::vector<std::string> lines;
    // Cuts the captured text at each newline; text after the last newline would not be counted as
    // a line.
    for (std::size_t at = 0, end; (end = said.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(said.substr(at, end - at));
    ASSERT_EQ(lines.size(), 2u) << said;
    EXPECT_EQ(lines[0].rfind("audio test: cannot load sound \"no/such/sound.wav\": ", 0), 0u)
        << lines[0];
    EXPECT_EQ(lines[1].rfind("audio test: cannot load music \"" + broken + "\": ", 0), 0u)
        << lines[1];
    // A line that stopped after the colon would end in a space, so this catches an empty reason.
    for (const std::string& line : lines) EXPECT_NE(line.back(), ' ') << "the reason is given";
    EXPECT_FALSE(sound->is_loaded());
    EXPECT_FALSE(music->is_loaded());
}

TEST_F(AudioTest, ALoadedSoundPlaysOnAFreeChannel) {
    // At 300 ms the sound is still playing when the channels are counted, so the second play has
    // to take another channel.
    Snd* s = Snd::get(write_wav("play.wav", 300), 0.5f);
    s->load();
    ASSERT_TRUE(s->is_loaded());
    s->play();
    EXPECT_EQ(Mix_Playing(-1), 1);
    s->play_times(3);
    EXPECT_EQ(Mix_Playing(-1), 2);
    Mix_HaltChannel(-1);
}

// A sound the preloading never reached (the title left early) loads when
// it is first played, and plays then; one that cannot load is named once.
TEST_F(AudioTest, ASoundNotYetLoadedLoadsOnItsFirstPlay) {
    const struct {
        bool times;
    } cases[] = {{false}, {true}};
    for (const auto& c : cases) {
        // Each case needs its own path: a shared one would return the record that the first case
        // had already loaded.
        Snd* s = Snd::get(write_wav(c.times ? "first_use_times.wav" : "first_use.wav", 300), 1.0f);
        ASSERT_FALSE(s->is_loaded());
        if (c.times)
            s->play_times(5);
        else
            s->play();
        EXPECT_TRUE(s->is_loaded()) << c.times;
        EXPECT_EQ(Mix_Playing(-1), 1) << c.times;
        // Silences the channel so that the next case again counts from zero.
        Mix_HaltChannel(-1);
    }

    const std::string saved_name = E2::program_name();
    E2::set_program_name("audio test");
    Snd* missing = Snd::get("no/such/first_use.wav", 1.0f);
    ::testing::internal::CaptureStderr();
    // Four plays through both entry points must yield a single line.
    for (int i = 0; i < 3; ++i) missing->play();
    missing->play_times(5);
    const std::string said = ::testing::internal::GetCapturedStderr();
    E2::set_program_name(saved_name);
    EXPECT_EQ(said.rfind("audio test: cannot load sound \"no/such/first_use.wav\": ", 0), 0u)
        << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_FALSE(missing->is_loaded());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// A sound that failed on its first play stays silent for the run: later
// plays do not read its file again, so not even a file that has appeared
// since is loaded.
TEST_F(AudioTest, ASoundThatFailedToLoadIsNotReadAgainAtLaterPlays) {
    const struct {
        const char* name;
        bool times;
    } cases[] = {{"not_again.wav", false}, {"not_again_times.wav", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string(::testing::TempDir()) + c.name;
        std::remove(path.c_str());  // left by an earlier run
        Snd* s = Snd::get(path, 1.0f);
        const auto play = [&] {
            if (c.times)
                s->play_times(5);
            else
                s->play();
        };
        ::testing::internal::CaptureStderr();  // the one line that names it
        play();
        ::testing::internal::GetCapturedStderr();
        ASSERT_FALSE(s->is_loaded());

        // Creates the file at exactly the path that failed before; the comparison makes sure of
        // it, since otherwise the silence below would prove nothing.
        ASSERT_EQ(write_wav(c.name, 300), path);
        for (int i = 0; i < 3; ++i) play();
        EXPECT_FALSE(s->is_loaded());
        EXPECT_EQ(Mix_Playing(-1), 0);
        Mix_HaltChannel(-1);
    }
}

TEST_F(AudioTest, AFirstPlayWithAudioOffLoadsNothing) {
    // The file is valid and would load on a first play with audio on, so the switch alone accounts
    // for the result. TearDown turns audio on again.
    set_audio_enabled(false);
    Snd* s = Snd::get(write_wav("first_use_off.wav", 50), 1.0f);
    s->play();
    EXPECT_FALSE(s->is_loaded());
}

TEST_F(AudioTest, NothingLoadsWhileAudioIsOff) {
    set_audio_enabled(false);
    Snd* s = Snd::get(write_wav("off.wav", 50), 1.0f);
    s->load();
    EXPECT_FALSE(s->is_loaded());
    Mus* m = Mus::get(write_wav("off_music.wav", 50), 50);
    m->load();
    EXPECT_FALSE(m->is_loaded());
}

TEST_F(AudioTest, AFirstPlayStartsAtOnceAndASecondWaitsForIt) {
    // The second argument is the length the controller counts with. It is 1000 here although the
    // file lasts 2000 ms, so the change of track follows the given length and not the end of the
    // file.
    Mus* first = Mus::get(write_wav("first.wav", 2000), 1000);
    Mus* second = Mus::get(write_wav("second.wav", 2000), 1000);
    MusicCtl& ctl = MusicCtl::instance();
    ctl.play(first, 1, 0, 0);
    EXPECT_TRUE(first->is_loaded());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    ctl.play(second, 1, 0, 0);
    ASSERT_EQ(ctl.get_jobs().size(), 2u);
    EXPECT_FALSE(second->is_loaded());  // music loads when its job starts
    // 99 ticks leave 10 ms on the first job, which must still hold the front of the queue.
    run_ms(990);
    EXPECT_EQ(ctl.get_jobs().size(), 2u);
    run_ms(10);  // the first job's time runs out: the second starts this frame
    ASSERT_EQ(ctl.get_jobs().size(), 1u);
    EXPECT_TRUE(second->is_loaded());
    auto* job = dynamic_cast<MusicCtl::PlayMusJob*>(ctl.get_jobs().front());
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->get_remaining_ms(), 1000u);  // not ticked in its first frame
}

TEST_F(AudioTest, ATrackWaitsForTheMixersFadeOutRatherThanBlockingTheFrame) {
    Mus* old_track = Mus::get(write_wav("fading.wav", 5000), 5000);
    Mus* next = Mus::get(write_wav("next.wav", 2000), 2000);
    MusicCtl& ctl = MusicCtl::instance();
    ctl.play(old_track, 1, 0, 0);
    ctl.fade_out(2000);
    ctl.play(next, 1, 0, 0);
    // Our count of the fade runs out long before the audio thread's does.
    run_ms(2000);
    ASSERT_EQ(ctl.get_jobs().size(), 1u);
    auto* job = dynamic_cast<MusicCtl::PlayMusJob*>(ctl.get_jobs().front());
    ASSERT_NE(job, nullptr);
    // Holds because the 200 ticks take far less real time than the mixer's two-second fade.
    // Without a fade still under way the waiting below would not be tested.
    ASSERT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
    EXPECT_TRUE(job->is_waiting_for_fade());
    // A waiting job counts as running although its track is silent, and so keeps its place at the
    // front.
    EXPECT_TRUE(job->is_running());
    run_ms(100);
    EXPECT_TRUE(job->is_waiting_for_fade()) << "still fading: still waiting";

    Mix_HaltMusic();  // the fade is over
    ctl.tick(0, 10);
    ASSERT_EQ(ctl.get_jobs().size(), 1u);
    EXPECT_FALSE(job->is_waiting_for_fade());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // The full 2000 ms remain after all the ticks spent waiting; the next tick takes off the first
    // 10.
    EXPECT_EQ(job->get_remaining_ms(), 2000u) << "not counted down in the frame it starts";
    ctl.tick(10, 10);
    EXPECT_EQ(job->get_remaining_ms(), 1990u);
}

TEST_F(AudioTest, FadeOutReplacesALoopingTrack) {
    Mus* loop = Mus::get(write_wav("loop.wav", 500), 500);
    MusicCtl& ctl = MusicCtl::instance();
    ctl.play_looped(loop, 0);
    // Ten times the track's length, enough to end the job if looping were counted as a single
    // pass.
    run_ms(5000);
    ASSERT_EQ(ctl.get_jobs().size(), 1u);  // a loop holds the front
    // Passing -1 selects the default fade, which the check below shows to be 500 ms. The fade
    // takes the looping job's place, as that job would never finish and let it start.
    ctl.fade_out(-1);
    ASSERT_EQ(ctl.get_jobs().size(), 1u);
    auto* fade = dynamic_cast<MusicCtl::FadeOutMusJob*>(ctl.get_jobs().front());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->get_remaining_ms(), 500u);
    run_ms(490);
    EXPECT_EQ(ctl.get_jobs().size(), 1u);
    run_ms(10);
    EXPECT_TRUE(ctl.get_jobs().empty());
}

TEST_F(AudioTest, AMenuScreenFadesItsMusicWithTheFocusAndRestartsTheMenuMusic) {
    // The menu screen plays whatever this global handle points to, so a generated track stands in
    // for it until the end of the test.
    Mus* const saved_menu = mus_menu;
    mus_menu = Mus::get(write_wav("menu.wav", 2000), 2000);
    Mus* other = Mus::get(write_wav("other.wav", 2000), 2000);
    MusicCtl& ctl = MusicCtl::instance();
    MenuTDE menu;
    const AppState state;

    // Two queued tracks show that losing the focus clears the whole queue and leaves one 200 ms
    // fade.
    ctl.play(other, 1, 0, 0);
    ctl.play(other, 1, 0, 0);
    menu.on_input_focus_lost(state);
    ASSERT_EQ(ctl.get_jobs().size(), 1u);
    auto* fade = dynamic_cast<MusicCtl::FadeOutMusJob*>(ctl.get_jobs().front());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->get_remaining_ms(), 200u);

    ctl.play(other, 1, 0, 0);  // queued behind the fade: dropped on return
    menu.on_input_focus_gained(state);
    // The queue is rebuilt as a fade followed by the menu music; keeping the dropped track would
    // make three jobs.
    ASSERT_EQ(ctl.get_jobs().size(), 2u);
    fade = dynamic_cast<MusicCtl::FadeOutMusJob*>(ctl.get_jobs().front());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->get_remaining_ms(), 200u);
    ASSERT_NE(dynamic_cast<MusicCtl::PlayMusJob*>(ctl.get_jobs().back()), nullptr);

    run_ms(200);  // the fade is over: the menu music starts, fading in, for good
    // The ticks have used up the fade job, but the audio thread may still be fading. The menu
    // music cannot start before that ends, and the extra tick afterwards lets it.
    wait_for_mixer_fade_out();
    ctl.tick(200, 10);
    ASSERT_EQ(ctl.get_jobs().size(), 1u);
    auto* play = dynamic_cast<MusicCtl::PlayMusJob*>(ctl.get_jobs().front());
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(mus_menu->is_loaded());
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);
    EXPECT_EQ(play->get_remaining_ms(), 0xFFFFFFFFu);  // looped
    mus_menu = saved_menu;
}

TEST_F(AudioTest, WithAudioOffJobsEndAtTheirFirstTick) {
    set_audio_enabled(false);
    MusicCtl& ctl = MusicCtl::instance();
    // The file need not exist, because nothing is loaded while audio is off. The fade replaces the
    // first track, so three requests leave two jobs, and each tick then removes one despite the
    // 139-second length.
    ctl.play(Mus::get("never.ogg", 139000), 1, -1, 0);
    ctl.fade_out(-1);
    ctl.play(Mus::get("never.ogg", 139000), 1, -1, 0);
    ASSERT_EQ(ctl.get_jobs().size(), 2u);
    ctl.tick(0, 10);
    EXPECT_EQ(ctl.get_jobs().size(), 1u);
    ctl.tick(10, 10);
    EXPECT_TRUE(ctl.get_jobs().empty());
}

TEST_F(AudioTest, MusicVolumeIsStoredAndHandedToTheMixer) {
    MusicCtl& ctl = MusicCtl::instance();
    const struct {
        float in;
        int level;
    } cases[] = {{0.5f, 64}, {-1.0f, 0}, {2.0f, 128}};
    for (const auto& c : cases) {
        ctl.set_volume(c.in);
        EXPECT_EQ(ctl.get_volume_level(), c.level);
        // Mix_VolumeMusic called with -1 reports the current level without changing it.
        EXPECT_EQ(Mix_VolumeMusic(-1), c.level);
    }
    ctl.set_volume(1.0f);
}

TEST(AudioMixer, AMixerThatCannotOpenSwitchesAudioOff) {
    set_audio_enabled(true);
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv runs, since changing the variable may invalidate the pointer from
    // getenv.
    const std::string saved = old ? old : "";
    // The final 1 overwrites the driver already set for headless runs; with 0 the old value would
    // stay and the mixer could open.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(open_audio_mixer());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(is_audio_enabled());
    EXPECT_NE(err.find("no sound"), std::string::npos);
    // A variable that was not set is removed again, since an empty value is not the same as none.
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    SDL_Quit();
    // The failed opening switched audio off for the whole program, so it is turned on for the
    // tests that follow.
    set_audio_enabled(true);
}

TEST(SoundTable, LoadSoundsRegistersEveryHandle) {
    load_sounds();
    for (const SoundFile& f : kSoundFiles) {
        // Stops the test at a null handle, since the next checks dereference it.
        ASSERT_NE(*f.handle, nullptr) << f.path;
        EXPECT_EQ((*f.handle)->get_path(), f.path);
        EXPECT_FLOAT_EQ((*f.handle)->get_volume(), f.volume);
    }
    for (const MusicFile& f : kMusicFiles) {
        ASSERT_NE(*f.handle, nullptr) << f.path;
        EXPECT_EQ((*f.handle)->get_length_ms(), f.length_ms);
    }
    // The loops compare the handles with the tables they were filled from, so a wrong table entry
    // would pass there; these two fixed values would not follow it.
    EXPECT_FLOAT_EQ(snd_scatter->get_volume(), 0.5f);
    EXPECT_EQ(mus_game[1]->get_length_ms(), 229000u);
}

}  // namespace
