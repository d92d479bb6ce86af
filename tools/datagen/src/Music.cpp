/*
 * Renders the music streams from a fixed table and hands each to the output as OGG. A tune is
 * built bar by bar from its chord list: bass, pad, a seeded random melody and optional drums are
 * added as voices to one Mix. Looping tunes then have their tail wrapped, while the others get a
 * closing chord. The wind stream has no tune and is made of overlapping noise gusts instead. The
 * random numbers depend on the tune's seed alone, so a run repeats the same music.
 */
#include "Music.h"

#include <cmath>

#include "Synth.h"

namespace datagen {

// Equal temperament around note 69 at 440 Hz; twelve semitones double the frequency, so note 81
// gives 880.
static double noteFrequency(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// MIDI note of a scale degree (any integer, octaves wrap) above the root.
static int degreeNote(const Tune& tune, int degree)
{
    static const int major[] = {0, 2, 4, 5, 7, 9, 11};
    static const int minor[] = {0, 2, 3, 5, 7, 8, 10};
    // Division truncates toward zero, so negative degrees are shifted by 6 to round down. Degree
    // -1 gives octave -1 and step 6, which in major is 11 - 12 = -1 semitone from the root.
    int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    int step = degree - octave * 7;
    return tune.root + octave * 12 + (tune.minor ? minor : major)[step];
}

static Voice note(Wave wave, int midi, double start, double duration, double volume, double decay)
{
    return tone(wave, noteFrequency(midi), noteFrequency(midi), start, duration, volume, decay);
}

static void addDrums(Mix& mix, double bar, double beat)
{
    for (int b = 0; b < 4; ++b) {
        double t = bar + b * beat;
        if (b % 2 == 0) {
            // The note number 0 is only a placeholder: the kick's pitch is replaced below by a
            // drop from 150 to 45, and the noise voices here pass it for want of a pitch.
            Voice kick = note(Wave::Sine, 0, t, 0.18, 0.9, 2);
            kick.f0 = 150;
            kick.f1 = 45;
            mix.add(kick);
        } else {
            Voice snare = note(Wave::Noise, 0, t, 0.14, 0.35, 2.5);
            snare.lowpass0 = snare.lowpass1 = 5000;
            mix.add(snare);
        }
        for (int half = 0; half < 2; ++half) {
            Voice hat = note(Wave::Noise, 0, t + half * beat / 2, 0.035, 0.12, 2);
            hat.seed = 7;
            mix.add(hat);
        }
    }
}

static Mix renderTune(const Tune& tune)
{
    double beat = 60.0 / tune.bpm, barLength = beat * 4;
    int bars = int(tune.chords.size()) * tune.repeats;
    // A looping tune must last exactly its bars; the others get one and a half bars more for the
    // closing chord. At 160 bpm a bar is 1.5 s, so three bars and the chord make 4.5 + 2.25 = 6.75
    // s.
    double length = bars * barLength + (tune.loop ? 0 : barLength * 1.5);
    Mix mix(kMusicRate, length);
    unsigned rng = tune.seed * 2654435761u + 1;
    // Unsigned overflow is the intended modulus. The lowest bits of such a generator repeat
    // quickly, so they are shifted away before use.
    auto next = [&rng] { rng = rng * 1664525u + 1013904223u; return rng >> 8; };
    // The melody position, as a scale degree, is carried across bars so the line does not jump at
    // a chord change.
    int previous = 4;
    for (int bar = 0; bar < bars; ++bar) {
        int chord = tune.chords[size_t(bar) % tune.chords.size()];
        double t0 = bar * barLength;
        for (int b = 0; b < 4; ++b) {
            Voice bass = note(Wave::Saw, degreeNote(tune, chord) - 24, t0 + b * beat, beat * 0.9, 0.35, 0.6);
            bass.lowpass0 = bass.lowpass1 = 600;
            mix.add(bass);
        }
        // Stacks every second scale degree, which gives the chord's triad an octave below the
        // melody's key.
        for (int third = 0; third < 3; ++third) {
            Voice pad = note(Wave::Triangle, degreeNote(tune, chord + third * 2) - 12, t0, barLength, 0.1, 0.3);
            pad.attack = 0.15;
            mix.add(pad);
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            // A rest uses one random number and a played note three, so changing the melody share
            // also changes the notes that follow.
            if ((next() % 1000) / 1000.0 > tune.melody)
                continue;
            // Steps between chord tones with the occasional passing note.
            int target = chord + int(next() % 3) * 2 + 7;
            // Moves one degree toward the target, or two on one draw in four. From 4 toward 7 the
            // next degree is 5 or 6; from 6 a double step overshoots to 8.
            int step = previous < target ? 1 : previous > target ? -1 : 0;
            previous += (next() % 4 == 0) ? step * 2 : step;
            Voice lead = note(Wave::Square, degreeNote(tune, previous), t0 + eighth * beat / 2, beat * 0.45, 0.22, 1);
            lead.vibratoRate = 5.5;
            lead.vibratoDepth = 0.006;
            lead.lowpass0 = lead.lowpass1 = 3500;
            mix.add(lead);
        }
        if (tune.drums)
            addDrums(mix, t0, beat);
    }
    // Wrapping and the closing chord both change the sum of the voices, so they come before the
    // normalisation.
    if (tune.loop)
        mix.wrapTail(bars * barLength);
    else
        for (int third = 0; third < 3; ++third)
            mix.add(note(Wave::Square, degreeNote(tune, third * 2), bars * barLength, barLength * 1.5, 0.25, 1.5));
    mix.normalize(0.8);
    return mix;
}

static Mix renderWind(double length)
{
    Mix mix(kMusicRate, length);
    for (int gust = 0; gust < 4; ++gust) {
        Voice v;
        v.wave = Wave::Noise;
        // With a length of 8 s the gusts start at 0, 2, 4 and 6 s, last 4 s and swell for 2 s, so
        // each rises while the one before fades. The last reaches 10 s, and wrapTail folds that
        // overhang back.
        v.start = gust * length / 4;
        v.duration = length / 2;
        v.attack = length / 4;
        v.lowpass0 = 300 + gust * 80;
        v.lowpass1 = 900 - gust * 60;
        v.seed = uint32_t(gust + 1);
        mix.add(v);
        Voice howl = note(Wave::Sine, 0, v.start, v.duration, 0.15, 1);
        howl.f0 = 300 + gust * 40;
        howl.f1 = 420 - gust * 30;
        howl.attack = length / 4;
        howl.vibratoRate = 0.7;
        howl.vibratoDepth = 0.05;
        mix.add(howl);
    }
    mix.wrapTail(length);
    mix.normalize(0.7);
    return mix;
}

const std::vector<StreamSpec>& streamTable()
{
    // Rows are filled by position, so the field order of Tune matters. A tune needs a non-zero
    // tempo and at least one chord, as both end up as divisors; the wind row leaves its tune empty
    // because renderWind never reads it. Paths must be unique, since Output::add throws on a
    // repeat.
    static const std::vector<StreamSpec> table = {
        {"grimtide-edition/sfx/music/ZVKTheme.ogg", {126, 60, false, {0, 5, 3, 4}, 3, 0.7, true, true, 1}},
        {"sfx/music/ZVKBoss.ogg", {150, 57, true, {0, 5, 6, 4}, 3, 0.8, true, true, 2}},
        {"sfx/music/ZVKVillain.ogg", {84, 50, true, {0, 3, 0, 4}, 2, 0.35, false, true, 3}},
        {"sfx/music/ZVKIngame1.ogg", {132, 62, false, {0, 3, 4, 3}, 3, 0.6, true, true, 4}},
        {"sfx/music/ZVKIngame2.ogg", {120, 64, true, {0, 6, 5, 4}, 3, 0.6, true, true, 5}},
        {"sfx/music/ZVKIngame3.ogg", {140, 59, false, {0, 4, 5, 3}, 3, 0.65, true, true, 6}},
        {"sfx/music/ZVKMinorWin.ogg", {160, 60, false, {0, 3, 4}, 1, 0.9, true, false, 7}},
        {"sfx/music/ZVKGameOver.ogg", {80, 57, true, {0, 5, 4}, 1, 0.5, false, false, 8}},
        {"sfx/music/ZVKSuspense.ogg", {70, 52, true, {0, 1}, 1, 0.3, false, false, 9}},
        {"sfx/music/ZVKWin.ogg", {138, 65, false, {0, 4, 5, 3, 0, 4, 3, 4}, 1, 0.8, true, true, 10}},
        {"sfx/music/ZVKWindHowl.ogg", {}, true},
    };
    return table;
}

void generateMusic(Output& out)
{
    for (const StreamSpec& spec : streamTable()) {
        Mix mix = spec.wind ? renderWind(8.0) : renderTune(spec.tune);
        out.add(Archive::Main, spec.path, mix.encodeOgg(0.2f));
    }
}

}
