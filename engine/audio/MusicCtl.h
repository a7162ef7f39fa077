// The music controller: a queue of music jobs run one after the other by
// the frame clock. Each job knows how long it lasts, so fades and
// playlists follow from the order of the queue.
#pragma once

#include <SDL/SDL.h>

#include <deque>

class Mus;

class MusicCtl {
public:
    class MusJob {
    public:
        virtual ~MusJob() = default;
        virtual void start() = 0;
        virtual bool is_running() const = 0;
        virtual void tick(Uint32 now, Uint32 elapsed) = 0;
    };

    class PlayMusJob : public MusJob {
    public:
        PlayMusJob(Mus* mus, int loops, int fade_in_ms, Uint32 start_ms);
        void start() override;
        bool is_running() const override { return waiting_for_fade || remaining_ms != 0; }
        void tick(Uint32 now, Uint32 elapsed) override;
        Uint32 get_remaining_ms() const { return remaining_ms; }
        Mus* get_mus() const { return mus; }
        // The mixer was still fading the last track out when this job's turn
        // came; it starts on the first tick after that fade has ended.
        bool is_waiting_for_fade() const { return waiting_for_fade; }

    private:
        Mus* mus;
        int loops;
        int fade_in_ms;
        Uint32 start_ms;
        Uint32 remaining_ms;
        bool waiting_for_fade = false;
    };

    class FadeOutMusJob : public MusJob {
    public:
        explicit FadeOutMusJob(Uint32 ms) : remaining_ms(ms) {}
        void start() override;
        bool is_running() const override { return remaining_ms != 0; }
        void tick(Uint32 now, Uint32 elapsed) override;
        Uint32 get_remaining_ms() const { return remaining_ms; }

    private:
        Uint32 remaining_ms;
    };

    static MusicCtl& instance();

    ~MusicCtl();
    void set_volume(float x);
    float get_volume() const { return static_cast<float>(volume) / 128.0f; }
    int get_volume_level() const { return volume; }

    // fade_in_ms -1 is the default fade-in.
    void play(Mus* mus, int loops, int fade_in_ms, int start_ms);
    void play_looped(Mus* mus, int fade_in_ms);
    // Drops every queued job and fades the music out; ms -1 is the default.
    void fade_out(int ms);
    void clear();
    // Takes ownership; a job that lands in an empty queue starts at once.
    void enqueue(MusJob* job);
    void tick(Uint32 now, Uint32 elapsed);

    const std::deque<MusJob*>& get_jobs() const { return jobs; }

    static constexpr int default_fade_out_ms = 500;
    static constexpr int default_fade_in_ms = 1000;

private:
    int volume = 128;
    std::deque<MusJob*> jobs;
};

void play_music_once(Mus* mus);

// How long a play job lasts: endless for negative loops, else
// loops x length - start, never below 0 nor above 32 bits.
Uint32 play_job_duration(int loops, Uint32 length_ms, Uint32 start_ms);
