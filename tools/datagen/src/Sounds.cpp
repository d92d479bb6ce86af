/*
 * Synthesises the sound effects from a table that pairs each name and path with a recipe. The
 * recipes call small builders that layer pitched tones and filtered noise in a Mix: build() serves
 * one-shot sounds, loop() serves those that repeat, and others fill a Mix by hand. Each voiced mix
 * is normalised after its last voice, so voice volumes matter only in relation to one another.
 * Rendering happens when generateSounds() runs a recipe, and the result goes to the output as OGG.
 * Seeds are fixed in the table, which keeps the variants of a sound apart and repeatable.
 */
#include "Sounds.h"

#include <cmath>


namespace datagen {

namespace {

// The mix lasts the given seconds regardless of its voices, so callers choose a length that covers
// the longest one. A recipe that adds another voice to the result has to normalise again, since
// the level was already set here.
Mix build(double seconds, std::initializer_list<Voice> voices)
{
    Mix mix(kSoundRate, seconds);
    for (const Voice& v : voices)
        mix.add(v);
    mix.normalize(0.85);
    return mix;
}

// A loop: voices that hold their level, folded so the end runs into the start.
Mix loop(double seconds, std::initializer_list<Voice> voices)
{
    Mix mix(kSoundRate, seconds);
    // Takes each voice by value, because the elements of an initializer list are const and two
    // fields are overwritten. Whatever decay or attack the caller chose is lost: a fading voice
    // would make the level jump each time the loop starts over.
    for (Voice v : voices) {
        v.decay = 0;
        v.attack = 0.001;
        mix.add(v);
    }
    // Folding the tail adds to the start of the loop and may raise its peak, so the level is set
    // afterwards.
    mix.wrapTail(seconds);
    mix.normalize(0.8);
    return mix;
}

Mix explosion(double size, uint32_t seed)
{
    double len = 0.5 + size * 1.1;
    return build(len, {noise(0, len, 3000, 120, 1, 2.2, seed), tone(Wave::Sine, 140 / size, 35, 0, len * 0.8, 0.9, 2),
                       noise(0, len * 0.4, 6000, 2000, 0.3, 3, seed + 9)});
}

// A duller blast, with its noise kept below 700, followed by six rising blips for the bubbles.
// They start 0.08 s apart from 0.2 s on, the last at 0.6 s sweeping from 650 to 1500, and end at
// 0.67 s, which is inside even the shortest mix.
Mix underwaterExplosion(double size)
{
    double len = 0.8 + size;
    Mix mix = build(len, {noise(0, len, 700, 80, 1, 2), tone(Wave::Sine, 90, 30, 0, len, 0.9, 1.5)});
    for (int i = 0; i < 6; ++i)
        mix.add(tone(Wave::Sine, 300 + i * 70, 900 + i * 120, 0.2 + i * 0.08, 0.07, 0.25, 1));
    // build() has already normalised the blast, so the added blips call for a second pass.
    mix.normalize(0.85);
    return mix;
}

// Three sines stand at 1, 2.76 and 5.4 times the base, ratios near those of a struck metal bar and
// not of a string, which is what makes it ring like metal. Higher partials are quieter and end
// sooner. Base 260 with seed 10 gives 260, 717.6 sliding to 702, and 1404.
Mix metalHit(double base, double length, uint32_t seed)
{
    // Detunes the lower partials by 0 to 12 percent in steps of 3. Seeds that differ by 5 share a
    // step: 8 and 13 both give 1.09.
    double wobble = 1 + (seed % 5) * 0.03;
    return build(length, {tone(Wave::Sine, base * wobble, base * wobble, 0, length, 0.8, 3),
                          tone(Wave::Sine, base * 2.76 * wobble, base * 2.7, 0, length * 0.7, 0.5, 3),
                          tone(Wave::Sine, base * 5.4, base * 5.4, 0, length * 0.4, 0.35, 3),
                          noise(0, 0.04, 6000, 2000, 0.6, 2, seed)});
}

// Scatters fourteen short pings over a burst of noise. Weight lengthens everything: at 0.9 the
// pings start within the first 0.54 s and ring for 0.33 s, which fits well into the 1.4 s mix.
Mix glassShatter(double weight, uint32_t seed)
{
    Mix mix(kSoundRate, 0.5 + weight);
    uint32_t r = seed * 2654435761u;
    for (int i = 0; i < 14; ++i) {
        r = r * 1664525u + 1013904223u;
        // One random number serves both values through different shifts. The top 12 bits place the
        // pitch between 2500 and 6499, and the remainder by 1000 picks the start as a share of the
        // time allowed.
        double f = 2500 + (r >> 20) % 4000, start = ((r >> 8) % 1000) / 1000.0 * weight * 0.6;
        mix.add(tone(Wave::Sine, f, f * 0.98, start, 0.15 + weight * 0.2, 0.4, 2.5));
    }
    mix.add(noise(0, 0.2 + weight * 0.3, 9000, 4000, 0.6, 2, seed));
    mix.normalize(0.85);
    return mix;
}

// A click of noise, then a falling whine that starts 0.02 s later. The seed also sets the pitch: 1
// slides from 2400 to 1000, 3 from 2000 to 1200. It has to stay small, since 13 would bring the
// starting pitch down to 0.
Mix ricochet(uint32_t seed)
{
    Voice whine = tone(Wave::Sine, 2600 - seed * 200.0, 900 + seed * 100.0, 0.02, 0.45, 0.7, 1.5);
    whine.vibratoRate = 30;
    whine.vibratoDepth = 0.02;
    return build(0.5, {noise(0, 0.05, 8000, 3000, 0.8, 2, seed), whine});
}

// Muffled noise over a sine that drops by an octave within the first 70 percent of the length:
// pitch 110 over 0.3 s falls to 55 in 0.21 s.
Mix thud(double pitch, double length, uint32_t seed)
{
    return build(length, {noise(0, length, 900, 150, 1, 2.5, seed), tone(Wave::Sine, pitch, pitch * 0.5, 0, length * 0.7, 0.9, 2)});
}

// Very short clicks 0.035 s apart, each weaker than the last. The volume falls by 0.15 per click,
// so six clicks end at 0.25 and an eighth would turn negative; keep the count at seven or below.
Mix crack(int bursts, uint32_t seed)
{
    Mix mix(kSoundRate, 0.05 + bursts * 0.04);
    // Adding the index to the seed gives each click its own noise, and the seed's remainder by 3
    // delays the whole series by up to 0.01 s. With six bursts and seed 8 the last click starts at
    // 0.185 s, within a mix of 0.29 s.
    for (int i = 0; i < bursts; ++i)
        mix.add(noise(i * 0.035 + (seed % 3) * 0.005, 0.025, 7000, 3000, 1 - i * 0.15, 2, seed + uint32_t(i)));
    mix.add(tone(Wave::Sine, 1800 + seed * 150.0, 1200, 0, 0.05, 0.3, 2));
    mix.normalize(0.85);
    return mix;
}

// Chopped low noise over a falling tone. The seed does more than vary the noise: it speeds up the
// gate and raises the tone, from 21 and 280 at seed 1 to 42 and 420 at seed 8, so higher seeds
// sound quicker and brighter.
Mix squish(uint32_t seed)
{
    Voice slosh = noise(0, 0.25, 1200, 300, 1, 1.5, seed);
    slosh.gateRate = 18 + seed * 3.0;
    return build(0.25, {slosh, tone(Wave::Sine, 260 + seed * 20.0, 90, 0, 0.2, 0.7, 1.5)});
}

// A hen's squawk: a few bright sawtooth bursts with a falling pitch, like "buk-buk-bagawk".
Mix cluck(double pitch, int bursts, uint32_t seed)
{
    Mix mix(kSoundRate, bursts * 0.11 + 0.25);
    for (int i = 0; i < bursts; ++i) {
        // The final burst is the long cry, and the ones before it are short clucks. For pitch 620
        // and two bursts the first falls from 620 to 496 in 0.07 s, and the last from 806 to 434
        // in 0.28 s, starting at 0.11 s. A count of 1 gives the cry alone.
        bool last = i == bursts - 1;
        Voice v = tone(Wave::Saw, pitch * (last ? 1.3 : 1.0), pitch * (last ? 0.7 : 0.8), i * 0.11, last ? 0.28 : 0.07, 0.8, 0.8);
        v.lowpass0 = 3200;
        v.lowpass1 = 1800;
        v.vibratoRate = 38;
        v.vibratoDepth = 0.04;
        v.seed = seed;
        mix.add(v);
    }
    mix.add(noise(0, 0.06, 5000, 3000, 0.3, 2, seed));
    mix.normalize(0.85);
    return mix;
}

// A single long fall from 1.4 to 0.45 times the pitch, so 700 slides from 980 to 315 in 0.55 s.
// The filter closes along with it, and the seed quickens the warble by 2 per step.
Mix chickenDeath(double pitch, uint32_t seed)
{
    Voice squawk = tone(Wave::Saw, pitch * 1.4, pitch * 0.45, 0, 0.55, 0.9, 1.2);
    squawk.lowpass0 = 3500;
    squawk.lowpass1 = 1200;
    squawk.vibratoRate = 24 + seed * 2.0;
    squawk.vibratoDepth = 0.06;
    return build(0.6, {squawk, noise(0, 0.3, 5000, 1500, 0.35, 2, seed)});
}

Mix chirp(double pitch, bool dying, uint32_t seed)
{
    Mix mix(kSoundRate, 0.45);
    // A dying bird gets one long fall and a living one three quick rising notes. At pitch 2800 the
    // dying cry drops from 3360 to 1120 in 0.4 s; a living chirp would climb from 2800 to 3640
    // three times, 0.1 s apart. Both fit the fixed length of 0.45 s.
    for (int i = 0; i < (dying ? 1 : 3); ++i)
        mix.add(tone(Wave::Sine, dying ? pitch * 1.2 : pitch, dying ? pitch * 0.4 : pitch * 1.3, i * 0.1, dying ? 0.4 : 0.07, 0.8, 0.8));
    mix.add(noise(0, 0.03, 6000, 6000, 0.1, 2, seed));
    mix.normalize(0.85);
    return mix;
}

// Each bite takes 0.12 s, and the gate rate of 8 comes close to one chop per bite, so the noise
// breaks up into crunches. The mix runs 0.05 s longer than the voices: two bites sound for 0.24 s
// in a mix of 0.29 s.
Mix munch(int bites, uint32_t seed)
{
    Voice crunch = noise(0, bites * 0.12, 3500, 1500, 1, 0.5, seed);
    crunch.gateRate = 8;
    return build(bites * 0.12 + 0.05, {crunch, tone(Wave::Sine, 180, 120, 0, bites * 0.12, 0.4, 1)});
}

// A steady pitch with very little decay, so that a beep as short as 0.05 s is still heard at
// nearly full level.
Mix beep(double f, double length, Wave wave = Wave::Square)
{
    return build(length, {tone(wave, f, f, 0, length, 0.7, 0.3)});
}

// A sweep from f0 to f1 with a fast wobble, and a fainter sine that starts an octave higher. The
// sine covers its range in 60 percent of the time and so runs ahead of the main voice: for 1800 to
// 300 in 0.2 s, it goes from 3600 to 600 in 0.12 s.
Mix zap(double f0, double f1, double length, Wave wave = Wave::Square)
{
    Voice v = tone(wave, f0, f1, 0, length, 0.8, 1.2);
    v.vibratoRate = 50;
    v.vibratoDepth = 0.05;
    return build(length, {v, tone(Wave::Sine, f0 * 2, f1 * 2, 0, length * 0.6, 0.3, 2)});
}

Mix chime(std::initializer_list<double> notes, double step, double ring)
{
    // The last note starts one step before size * step and rings for the full ring time, so it
    // ends inside the mix. Two notes with step 0.07 and ring 0.5 need 0.57 s of the 0.64 s
    // reserved.
    Mix mix(kSoundRate, notes.size() * step + ring);
    int i = 0;
    for (double f : notes) {
        mix.add(tone(Wave::Sine, f, f, i * step, ring, 0.7, 2));
        // The overtone is slightly off the exact octave, which makes it shimmer: 1568 gets 3151.68
        // in place of 3136.
        mix.add(tone(Wave::Sine, f * 2.01, f * 2.01, i * step, ring * 0.6, 0.25, 3));
        ++i;
    }
    mix.normalize(0.85);
    return mix;
}

// Every note outlasts its step by 0.15 s and overlaps the next, which joins the run together. Four
// notes at 0.09 s reserve 0.56 s, and the last one sounds from 0.27 to 0.51 s. The order of the
// list is the order of play, so the same notes reversed give a falling figure.
Mix arpeggio(std::initializer_list<double> notes, double step, Wave wave)
{
    Mix mix(kSoundRate, notes.size() * step + 0.2);
    int i = 0;
    for (double f : notes)
        mix.add(tone(wave, f, f, i++ * step, step + 0.15, 0.6, 1.2));
    mix.normalize(0.85);
    return mix;
}

// Brightness scales only where the noise and the thump begin; both end at fixed values. A
// brightness of 0.6 starts them at 3000 and 102 for a heavy shot, 1.3 at 6500 and 221 for a light
// one.
Mix gunshot(double brightness, uint32_t seed)
{
    return build(0.18, {noise(0, 0.12, 5000 * brightness, 600, 1, 2.5, seed), tone(Wave::Sine, 170 * brightness, 50, 0, 0.1, 0.8, 2)});
}

// One band of noise that swells over the first 35 percent and then fades, which suggests something
// passing by. The order of the two values gives the direction: 1500 to 6000 rises like a throw,
// 1200 to 200 sinks like a fan running down.
Mix whoosh(double length, double from, double to, uint32_t seed)
{
    Voice v = noise(0, length, from, to, 1, 1, seed);
    v.attack = length * 0.35;
    return build(length, {v});
}

// A bright crack comes first and the rumble follows 0.05 s later, which is why the mix is longer
// than the requested length by that amount. The crack takes the next seed, so the two noises
// differ.
Mix thunder(double length, uint32_t seed)
{
    Voice rumble = noise(0.05, length, 500, 60, 1, 1.2, seed);
    rumble.gateRate = 6;
    return build(length + 0.05, {noise(0, 0.15, 8000, 2000, 0.8, 2, seed + 1), rumble});
}

// A low filtered sawtooth that sinks by a quarter, for instance from 75 to 56.25, with a slow,
// wide wobble and a layer of dark noise for hoarseness. The attack of 0.04 s softens its start.
Mix growl(double pitch, double length, uint32_t seed)
{
    Voice v = tone(Wave::Saw, pitch, pitch * 0.75, 0, length, 0.9, 0.8);
    v.lowpass0 = 1100;
    v.lowpass1 = 500;
    v.vibratoRate = 9;
    v.vibratoDepth = 0.08;
    v.attack = 0.04;
    return build(length, {v, noise(0, length, 700, 300, 0.35, 1, seed)});
}

// Noise that swells for half its length and then dies away, so a 1.3 s breath peaks at 0.65 s.
Mix breathe(double length, uint32_t seed)
{
    Voice v = noise(0, length, 600, 1500, 0.9, 1, seed);
    v.attack = length * 0.5;
    return build(length, {v});
}

Mix bubbles(int count, uint32_t seed)
{
    Mix mix(kSoundRate, count * 0.07 + 0.1);
    for (int i = 0; i < count; ++i) {
        // Spreads the pitches over 280 to 479 without a random generator. Seed 1 gives 317, 370
        // and 423 for the first three bubbles, and each pitch then triples within its 0.07 s.
        double f = 280 + ((seed * 37 + i * 53) % 200);
        mix.add(tone(Wave::Sine, f, f * 3, i * 0.07, 0.07, 0.8, 1));
    }
    mix.normalize(0.85);
    return mix;
}

// The direction of the sweep also selects its envelope. Spinning up swells for 60 percent of the
// time and hardly decays, so the end is loud: 60 to 500 over 0.8 s rises for 0.48 s. Spinning down
// starts at once and fades. Equal values count as spinning down.
Mix spin(double from, double to, double length)
{
    Voice v = tone(Wave::Saw, from, to, 0, length, 0.7, to > from ? 0.2 : 1.5);
    v.lowpass0 = 1500;
    v.lowpass1 = 1500;
    v.attack = to > from ? length * 0.6 : 0.01;
    return build(length, {v});
}

// A filtered sawtooth hum, a faint square an octave above it and steady noise. Roughness brightens
// and strengthens the noise: 0.8 gives a cutoff of 2100 and a volume of 0.62. Start and end values
// are equal in every voice, because a sweep would jump back at each repeat.
Mix engineLoop(double pitch, double roughness, uint32_t seed)
{
    Voice hum = tone(Wave::Saw, pitch, pitch, 0, 1.0, 0.7);
    hum.lowpass0 = hum.lowpass1 = pitch * 6;
    hum.vibratoRate = 5;  // whole cycles within the loop keep it seamless
    hum.vibratoDepth = 0.03;
    return loop(1.0, {hum, tone(Wave::Square, pitch * 2, pitch * 2, 0, 1.0, 0.15),
                      noise(0, 1.0, 500 + roughness * 2000, 500 + roughness * 2000, 0.3 + roughness * 0.4, 0, seed)});
}

// A wobbling main voice with a quieter sine at one and a half times its pitch, a fifth above, so
// 220 is joined by 330. The filter follows the pitch at eight times its value, which keeps the
// tone colour alike between low and high beams.
Mix beamLoop(double pitch, Wave wave, uint32_t seed)
{
    Voice v = tone(wave, pitch, pitch, 0, 1.0, 0.6);
    v.vibratoRate = 6;
    v.vibratoDepth = 0.03;
    v.lowpass0 = v.lowpass1 = pitch * 8;
    return loop(1.0, {v, tone(Wave::Sine, pitch * 1.5, pitch * 1.5, 0, 1.0, 0.3), noise(0, 1.0, 4000, 4000, 0.12, 0, seed)});
}

Mix crackleLoop(double brightness, uint32_t seed)
{
    // Brightness sets a constant filter value, 6000 at 1.0 and 3600 at 0.6, so the end of the loop
    // sounds like its start. The gate breaks the noise into crackles over a steady buzz.
    Voice crackle = noise(0, 1.0, 6000 * brightness, 6000 * brightness, 0.8, 0, seed);
    crackle.gateRate = 23;
    return loop(1.0, {crackle, tone(Wave::Saw, 110, 110, 0, 1.0, 0.4)});
}

// Two noise bands, one for the hiss and one for the low roar, over a faint tone. The second takes
// seed + 3; with the same seed it would be a filtered copy of the first.
Mix fireLoop(double pitch, uint32_t seed)
{
    return loop(1.0, {noise(0, 1.0, 1800, 1800, 1, 0, seed), noise(0, 1.0, 250, 250, 0.8, 0, seed + 3),
                      tone(Wave::Sine, pitch, pitch, 0, 1.0, 0.2)});
}

// The rate becomes the gate rate of the noise, so it sets how fast the shots follow one another.
// Keep it a whole number, as the loop lasts one second and a broken cycle would be heard at the
// seam.
Mix gunLoop(double rate, uint32_t seed)
{
    Voice shots = noise(0, 1.0, 4500, 4500, 1, 0, seed);
    shots.gateRate = rate;
    return loop(1.0, {shots, tone(Wave::Saw, 90, 90, 0, 1.0, 0.3)});
}

}  // namespace

// Creating the table renders nothing: each row only stores a function that makes its Mix when
// called.
static std::vector<SoundSpec> buildSoundTable()
{
    // The two helpers differ only in the looping flag they set. The flag does not shape the sound,
    // so a row has to pair it with a suitable recipe: those made with l all end in loop(), which
    // removes the decay and folds the tail.
    auto s = [](const char* name, const char* path, std::function<Mix()> recipe) { return SoundSpec{name, path, false, std::move(recipe)}; };
    auto l = [](const char* name, const char* path, std::function<Mix()> recipe) { return SoundSpec{name, path, true, std::move(recipe)}; };
    // Rows that add a voice to a finished builder result normalise once more, because the builder
    // has already set the level. The silence row adds no voice and does not normalise at all.
    // Paths have to be unique, here and against the music files, or adding them to the same output
    // throws.
    return {
        s("silence", "sfx/silence.ogg", [] { return Mix(kSoundRate, 0.1); }),
        s("mouseClick", "sfx/click.ogg", [] { return build(0.04, {noise(0, 0.01, 8000, 4000, 0.8, 2), tone(Wave::Sine, 2200, 1800, 0, 0.03, 0.6, 2)}); }),
        s("bling", "sfx/bling.ogg", [] { return chime({1568, 2093}, 0.07, 0.5); }),
        s("pop", "sfx/pop.ogg", [] { return build(0.08, {tone(Wave::Sine, 400, 1300, 0, 0.07, 1, 1)}); }),
        s("explosionMissile", "sfx/(missileexplosion).ogg", [] { return explosion(0.8, 1); }),
        s("explosionBoss", "sfx/(bossexplosion).ogg", [] { return explosion(1.6, 2); }),
        s("explosionMedium", "sfx/(mediumExplosion).ogg", [] { return explosion(0.6, 3); }),
        s("explosionSmall", "sfx/(smallExplosion).ogg", [] { return explosion(0.3, 4); }),
        s("explosionFeathers", "sfx/explosionFeathers.ogg", [] { Mix m = explosion(0.3, 5); m.add(tone(Wave::Saw, 900, 400, 0.02, 0.25, 0.4, 1)); m.normalize(0.85); return m; }),
        s("explosionPlayer", "sfx/explosionPlayer.ogg", [] { return explosion(1.2, 6); }),
        s("explosionGlass", "sfx/explosionGlass.ogg", [] { return glassShatter(0.8, 7); }),
        s("explosionMetalLarge", "sfx/explosionMetalLarge.ogg", [] { Mix m = explosion(1.0, 8); m.add(tone(Wave::Sine, 180, 170, 0, 1.0, 0.5, 3)); m.normalize(0.85); return m; }),
        s("explosionUnderwater", "sfx/explosionUnderwater.ogg", [] { return underwaterExplosion(0.4); }),
        s("explosionUnderwaterLarge", "sfx/explosionUnderwaterLarge.ogg", [] { return underwaterExplosion(1.0); }),
        s("explosionMetal1", "sfx/explosionMetal1.ogg", [] { Mix m = explosion(0.5, 9); m.add(tone(Wave::Sine, 320, 300, 0, 0.6, 0.5, 3)); m.normalize(0.85); return m; }),
        s("explosionMetal2", "sfx/explosionMetal2.ogg", [] { Mix m = explosion(0.55, 10); m.add(tone(Wave::Sine, 260, 250, 0, 0.6, 0.5, 3)); m.normalize(0.85); return m; }),
        s("glassShatterLight", "sfx/glassShatterLight.ogg", [] { return glassShatter(0.3, 11); }),
        s("glassShatterHeavy", "sfx/glassShatterHeavy.ogg", [] { return glassShatter(0.9, 12); }),
        s("ricochet1", "sfx/(ricochet1).ogg", [] { return ricochet(1); }),
        s("ricochet2", "sfx/(ricochet2).ogg", [] { return ricochet(2); }),
        s("ricochet3", "sfx/(ricochet3).ogg", [] { return ricochet(3); }),
        s("rock1", "sfx/(rock1).ogg", [] { return thud(110, 0.3, 1); }),
        s("rock2", "sfx/(rock2).ogg", [] { return thud(95, 0.35, 2); }),
        s("rock3", "sfx/(rock3).ogg", [] { return thud(125, 0.28, 3); }),
        s("rock4", "sfx/(rock4).ogg", [] { return thud(85, 0.4, 4); }),
        s("yolkCrack1", "sfx/(yolkcrack1).ogg", [] { return crack(2, 1); }),
        s("yolkCrack2", "sfx/(yolkcrack2).ogg", [] { return crack(3, 2); }),
        s("yolkCrack3", "sfx/(yolkcrack3).ogg", [] { return crack(2, 3); }),
        s("impactFeather", "sfx/impactFeather.ogg", [] { return whoosh(0.15, 3000, 800, 4); }),
        s("impactCrystal1", "sfx/impactCrystal1.ogg", [] { return metalHit(1800, 0.6, 1); }),
        s("impactCrystal2", "sfx/impactCrystal2.ogg", [] { return metalHit(2100, 0.6, 2); }),
        s("impactCrystal3", "sfx/impactCrystal3.ogg", [] { return metalHit(2400, 0.5, 3); }),
        s("impactCrystal4", "sfx/impactCrystal4.ogg", [] { return metalHit(1600, 0.7, 4); }),
        s("impactSquish1", "sfx/squishImpact1.ogg", [] { return squish(1); }),
        s("impactSquish2", "sfx/squishImpact2.ogg", [] { return squish(2); }),
        s("impactSquish3", "sfx/squishImpact3.ogg", [] { return squish(3); }),
        s("impactSquish4", "sfx/squishImpact4.ogg", [] { return squish(4); }),
        s("impactRockLarge", "sfx/impactRockLarge.ogg", [] { return thud(70, 0.5, 5); }),
        s("impactRockMedium", "sfx/impactRockMedium.ogg", [] { return thud(100, 0.35, 6); }),
        s("impactRockSmall", "sfx/impactRockSmall.ogg", [] { return thud(140, 0.2, 7); }),
        s("impactMetal1", "sfx/impactMetal1.ogg", [] { return metalHit(520, 0.4, 5); }),
        s("impactMetal21", "sfx/impactMetal2a.ogg", [] { return metalHit(600, 0.35, 6); }),
        s("impactMetal22", "sfx/impactMetal2b.ogg", [] { return metalHit(680, 0.35, 7); }),
        s("impactMetal23", "sfx/impactMetal2c.ogg", [] { return metalHit(560, 0.35, 8); }),
        s("impactMetal24", "sfx/impactMetal2d.ogg", [] { return metalHit(740, 0.35, 9); }),
        s("impactIron1", "sfx/impactIron1.ogg", [] { return metalHit(260, 0.5, 10); }),
        s("impactIron2", "sfx/impactIron2.ogg", [] { return metalHit(300, 0.5, 11); }),
        s("impactIron3", "sfx/impactIron3.ogg", [] { return metalHit(230, 0.5, 12); }),
        s("chickenPluck1", "grimtide-edition/sfx/chicken1b1(pluck).ogg", [] { return cluck(620, 2, 1); }),
        s("chickenPluck2", "grimtide-edition/sfx/chicken1b2(pluck).ogg", [] { return cluck(660, 2, 2); }),
        s("chickenPluck3", "grimtide-edition/sfx/chicken2a1(pluck).ogg", [] { return cluck(580, 3, 3); }),
        s("chickenPluck4", "grimtide-edition/sfx/chicken3b1(pluck).ogg", [] { return cluck(700, 2, 4); }),
        s("chickenPluck5", "grimtide-edition/sfx/chicken3b2(pluck).ogg", [] { return cluck(640, 1, 5); }),
        s("chickenPluck6", "grimtide-edition/sfx/chicken5b(pluck).ogg", [] { return cluck(600, 3, 6); }),
        s("chickenDie1", "grimtide-edition/sfx/chicken1a(die).ogg", [] { return chickenDeath(700, 1); }),
        s("chickenDie2", "grimtide-edition/sfx/chicken2b(die).ogg", [] { return chickenDeath(760, 2); }),
        s("chickenDie3", "grimtide-edition/sfx/chicken3a(die).ogg", [] { return chickenDeath(640, 3); }),
        s("chickenDie4", "grimtide-edition/sfx/chicken4a(die).ogg", [] { return chickenDeath(820, 4); }),
        s("chickenDie5", "grimtide-edition/sfx/chicken4b(die).ogg", [] { return chickenDeath(680, 5); }),
        s("chickenDie6", "grimtide-edition/sfx/chicken5a(die).ogg", [] { return chickenDeath(740, 6); }),
        s("chickDie1", "sfx/chickDie1.ogg", [] { return chirp(2800, true, 1); }),
        s("chickDie2", "sfx/chickDie2.ogg", [] { return chirp(3000, true, 2); }),
        s("chickDie3", "sfx/chickDie3.ogg", [] { return chirp(2600, true, 3); }),
        s("chickDie4", "sfx/chickDie4.ogg", [] { return chirp(3200, true, 4); }),
        s("chickDie5", "sfx/chickDie5.ogg", [] { return chirp(2900, true, 5); }),
        s("chickDie6", "sfx/chickDie6.ogg", [] { return chirp(2700, true, 6); }),
        s("eatSmall1", "sfx/(eating1).ogg", [] { return munch(2, 1); }),
        s("eatSmall2", "sfx/(eating2).ogg", [] { return munch(2, 2); }),
        s("eatSmall3", "sfx/(eating3).ogg", [] { return munch(3, 3); }),
        s("eatLarge1", "sfx/(eating4).ogg", [] { return munch(4, 4); }),
        s("eatLarge2", "sfx/(eating5).ogg", [] { return munch(5, 5); }),
        s("eatHuge", "sfx/foodEatHuge.ogg", [] { Mix m = munch(7, 6); m.add(tone(Wave::Sine, 300, 150, 0.85, 0.3, 0.6, 1)); m.normalize(0.85); return m; }),
        s("eggShellCrack", "sfx/eggshellCrack.ogg", [] { return crack(3, 7); }),
        s("eggShellBreak", "sfx/eggshellBreak.ogg", [] { return crack(6, 8); }),
        s("bubblePop", "sfx/bubblePop.ogg", [] { return build(0.1, {tone(Wave::Sine, 500, 1800, 0, 0.06, 1, 1), noise(0, 0.02, 6000, 6000, 0.3, 2)}); }),
        s("bubbleGlop", "sfx/(bubble).ogg", [] { return bubbles(3, 1); }),
        s("chickBossDie", "sfx/(chickbossDie).ogg", [] { Mix m = chirp(1500, true, 7); m.add(tone(Wave::Sine, 120, 40, 0, 0.4, 0.8, 1.5)); m.normalize(0.85); return m; }),
        s("specialNeedsCry", "sfx/specialNeedsLaugh.ogg", [] { Voice v = tone(Wave::Saw, 900, 700, 0, 0.8, 0.8, 0.5); v.gateRate = 7; v.lowpass0 = v.lowpass1 = 2500; v.vibratoRate = 7; v.vibratoDepth = 0.1; return build(0.8, {v}); }),
        s("specialNeedsDie", "sfx/specialNeedsDie.ogg", [] { return chickenDeath(500, 7); }),
        s("henperorBreathe1", "grimtide-edition/sfx/henperorBreathe1.ogg", [] { return breathe(1.0, 1); }),
        s("henperorBreathe2", "grimtide-edition/sfx/henperorBreathe2.ogg", [] { return breathe(1.3, 2); }),
        s("specialForces1", "sfx/specialForces.rise.ogg", [] { return arpeggio({392, 523, 659, 784}, 0.09, Wave::Square); }),
        s("specialForces2", "sfx/specialForces.fall.ogg", [] { return arpeggio({784, 659, 523, 392}, 0.09, Wave::Square); }),
        s("specialForcesGrunt1", "grimtide-edition/sfx/specialForcesGrunt1.ogg", [] { return growl(150, 0.3, 1); }),
        s("specialForcesGrunt2", "grimtide-edition/sfx/specialForcesGrunt2.ogg", [] { return growl(130, 0.35, 2); }),
        s("specialForcesGrunt3", "grimtide-edition/sfx/specialForcesGrunt3.ogg", [] { return growl(170, 0.25, 3); }),
        s("specialForcesPain", "grimtide-edition/sfx/specialForcesPain.ogg", [] { return growl(260, 0.4, 4); }),
        s("plantDamage", "sfx/plantDamage.ogg", [] { return squish(5); }),
        s("plantDie", "sfx/plantDie.ogg", [] { Mix m = squish(6); m.add(tone(Wave::Saw, 400, 80, 0, 0.5, 0.5, 1)); m.normalize(0.85); return m; }),
        s("tentacleRoar", "sfx/tentacleRoar.ogg", [] { return growl(75, 1.4, 5); }),
        s("tentaclePain", "sfx/tentaclePain.ogg", [] { return growl(140, 0.6, 6); }),
        l("engineUfo", "sfx/(ufoEngine).ogg", [] { return beamLoop(180, Wave::Sine, 1); }),
        l("engineUfoDamaged", "sfx/engineUfoDamaged.ogg", [] { return engineLoop(90, 0.8, 2); }),
        s("engineSputter", "sfx/engineSputter.ogg", [] { Voice v = noise(0, 0.8, 700, 200, 1, 1); v.gateRate = 9; return build(0.8, {v, tone(Wave::Saw, 80, 50, 0, 0.8, 0.4, 1)}); }),
        l("engineCrab", "sfx/engineCrab.ogg", [] { return engineLoop(55, 0.5, 3); }),
        l("engineHenterprise", "sfx/henterpriseRumble.ogg", [] { return engineLoop(40, 0.3, 4); }),
        l("engineJellyfish", "sfx/jellyfishRumble.ogg", [] { return engineLoop(65, 0.2, 5); }),
        s("henterpriseCannon", "sfx/henterpriseCannon.ogg", [] { return explosion(0.5, 13); }),
        s("knifeThrow", "sfx/knifeThrow.ogg", [] { return whoosh(0.25, 1500, 6000, 5); }),
        s("grenadeBounce", "grimtide-edition/sfx/grenadeBounce.ogg", [] { return metalHit(900, 0.2, 13); }),
        s("vasePolypSpawn", "sfx/vasePolypSpawn.ogg", [] { return bubbles(4, 2); }),
        s("spawnerSpawn", "sfx/spawnerSpawn.ogg", [] { return zap(200, 1200, 0.5, Wave::Sine); }),
        s("footballKick", "sfx/footballKick.ogg", [] { return thud(160, 0.15, 8); }),
        s("vanish", "sfx/vanish.ogg", [] { return zap(1500, 200, 0.4, Wave::Sine); }),
        s("eggDrop", "sfx/(eggdrop).ogg", [] { return build(0.25, {tone(Wave::Sine, 900, 450, 0, 0.2, 0.8, 1)}); }),
        s("eggBreakSound", "sfx/eggSplat.ogg", [] { Mix m = squish(7); m.add(noise(0, 0.04, 7000, 3000, 0.6, 2, 3)); m.normalize(0.85); return m; }),
        s("droppingsSound", "sfx/droppings.ogg", [] { return build(0.2, {tone(Wave::Sine, 300, 120, 0, 0.15, 0.8, 1), noise(0.05, 0.12, 900, 300, 0.5, 2)}); }),
        s("tubePop", "sfx/(tubepop).ogg", [] { return build(0.12, {tone(Wave::Sine, 250, 700, 0, 0.1, 1, 1.5), noise(0, 0.02, 3000, 3000, 0.4, 2)}); }),
        s("cornPop", "sfx/cornPop.ogg", [] { return build(0.08, {noise(0, 0.04, 5000, 2000, 1, 2), tone(Wave::Sine, 700, 1100, 0, 0.05, 0.5, 2)}); }),
        s("torpedoLaunch", "sfx/torpedoLaunch.ogg", [] { Mix m = whoosh(0.6, 300, 1800, 6); m.add(tone(Wave::Sine, 120, 60, 0, 0.3, 0.6, 1.5)); m.normalize(0.85); return m; }),
        s("crystalThrust", "sfx/crystalThrust.ogg", [] { Mix m = whoosh(0.5, 800, 5000, 7); m.add(tone(Wave::Sine, 2400, 3200, 0, 0.5, 0.3, 1)); m.normalize(0.85); return m; }),
        s("pollenSpit", "sfx/pollenSpit.ogg", [] { return build(0.12, {noise(0, 0.1, 3000, 1200, 1, 1.5), tone(Wave::Sine, 500, 300, 0, 0.08, 0.5, 1)}); }),
        s("swish", "sfx/swish.ogg", [] { return whoosh(0.3, 600, 4000, 8); }),
        s("electricSpark1", "sfx/electricSpark.ogg", [] { Voice v = noise(0, 0.3, 8000, 3000, 1, 1.5); v.gateRate = 40; return build(0.3, {v, tone(Wave::Square, 120, 120, 0, 0.3, 0.3, 1)}); }),
        s("thunder1", "sfx/thunder1.ogg", [] { return thunder(1.8, 1); }),
        s("thunder2", "sfx/thunder2.ogg", [] { return thunder(1.4, 2); }),
        s("chargeWarning1", "sfx/chargeWarning.ogg", [] { return zap(300, 1500, 0.9, Wave::Saw); }),
        s("chargeWarning2", "sfx/chargeWarning2.ogg", [] { return zap(200, 1200, 1.2, Wave::Square); }),
        l("beam1", "sfx/beam1.ogg", [] { return beamLoop(220, Wave::Saw, 6); }),
        l("beam2a", "sfx/beam2a.ogg", [] { return beamLoop(330, Wave::Square, 7); }),
        l("beam2b", "sfx/beam2b.ogg", [] { return beamLoop(294, Wave::Square, 8); }),
        l("beam3", "sfx/beam3.ogg", [] { return beamLoop(165, Wave::Saw, 9); }),
        l("beam4", "sfx/beam4.ogg", [] { return beamLoop(440, Wave::Triangle, 10); }),
        s("zap2", "sfx/(zap2).ogg", [] { return zap(1800, 300, 0.2); }),
        s("zap3", "sfx/(zap3).ogg", [] { return zap(1400, 200, 0.25); }),
        s("zap4", "sfx/zap4.ogg", [] { return zap(2200, 500, 0.15, Wave::Saw); }),
        s("zap5", "sfx/zap5.ogg", [] { return zap(1000, 150, 0.3, Wave::Saw); }),
        s("zap6", "sfx/zap6.ogg", [] { return zap(2600, 900, 0.12); }),
        s("zap8", "sfx/(buglezap).ogg", [] { return arpeggio({523, 659, 784, 1046}, 0.06, Wave::Saw); }),
        s("zap9", "sfx/zap9.ogg", [] { return zap(800, 2400, 0.25, Wave::Sine); }),
        s("machinegunSound", "sfx/machinegunFire.ogg", [] { return gunshot(1.0, 1); }),
        s("gatlingSound", "sfx/(gatling).ogg", [] { return gunshot(0.8, 2); }),
        s("bulletHenSoloSound", "sfx/bulletHenSolo.ogg", [] { return zap(1600, 600, 0.15); }),
        s("defaultWeaponSound", "sfx/(defaultweapon).ogg", [] { return zap(1200, 400, 0.14); }),
        s("greenWeaponSound", "sfx/(greenWeaponSound).ogg", [] { return zap(900, 1500, 0.16, Wave::Triangle); }),
        s("laserWeaponSound", "sfx/(laser).ogg", [] { return zap(3000, 800, 0.22, Wave::Saw); }),
        s("forkWeaponSound", "sfx/(sword).ogg", [] { Mix m = whoosh(0.2, 2000, 7000, 9); m.add(tone(Wave::Sine, 3000, 2900, 0.05, 0.2, 0.3, 2)); m.normalize(0.85); return m; }),
        s("swarmWeaponSound", "sfx/swarmLaunch.ogg", [] { return whoosh(0.3, 800, 3500, 10); }),
        s("cornWeaponSound", "sfx/shotgunFire.ogg", [] { return gunshot(0.6, 3); }),
        s("uziWeaponSound", "sfx/uziFire.ogg", [] { return gunshot(1.3, 4); }),
        s("hypergunWeaponSound", "sfx/hypergun.ogg", [] { return zap(2400, 1200, 0.18, Wave::Triangle); }),
        s("switchWeaponSound", "sfx/(robot).ogg", [] { return arpeggio({660, 440, 880}, 0.05, Wave::Square); }),
        s("powerupWeaponSound", "sfx/(weaponPowerup).ogg", [] { return arpeggio({523, 659, 784, 1046, 1318}, 0.06, Wave::Square); }),
        l("lightningMiss", "sfx/(lightningMiss).ogg", [] { return crackleLoop(1.0, 11); }),
        l("lightningHit", "sfx/lightningHit.ogg", [] { return crackleLoop(0.6, 12); }),
        l("plasmaMiss", "sfx/(plasmaMiss).ogg", [] { return beamLoop(260, Wave::Triangle, 13); }),
        l("plasmaHit", "sfx/(plasmaHit).ogg", [] { return beamLoop(196, Wave::Saw, 14); }),
        l("crazyBeamMiss", "sfx/crazyBeamMiss.ogg", [] { return beamLoop(370, Wave::Square, 15); }),
        l("crazyBeamHit", "sfx/crazyBeamHit.ogg", [] { return beamLoop(277, Wave::Saw, 16); }),
        s("satelliteInstall", "sfx/satellite-install.ogg", [] { return arpeggio({392, 587, 784}, 0.07, Wave::Triangle); }),
        s("satelliteMicrogunSpinUp", "sfx/satellite-microgun-spinup.ogg", [] { return spin(60, 500, 0.8); }),
        s("satelliteMicrogunSpinDown", "sfx/satellite-microgun-spindown.ogg", [] { return spin(500, 60, 0.8); }),
        l("satelliteMicrogunFireLoop", "sfx/satellite-microgun-fireloop.ogg", [] { return gunLoop(16, 17); }),
        s("satelliteRocketFire", "sfx/satellite-rocket-fire.ogg", [] { return whoosh(0.5, 400, 2500, 18); }),
        s("satelliteFlamethrowerFire", "sfx/satellite-flamethrower-fire.ogg", [] { return whoosh(0.4, 300, 2000, 19); }),
        l("satelliteFlamethrowerFireLoop", "sfx/satellite-flamethrower-fireloop.ogg", [] { return fireLoop(70, 20); }),
        s("satelliteFluGunFire", "sfx/satellite-flugun-fire.ogg", [] { return bubbles(2, 3); }),
        l("satelliteFluGunFireLoop", "sfx/satellite-flugun-fireloop.ogg", [] { return gunLoop(10, 21); }),
        s("bulletFluGlopSound", "sfx/bulletFluGlop.ogg", [] { return squish(8); }),
        s("missileLaunch", "sfx/(missile).ogg", [] { Mix m = whoosh(0.7, 300, 3000, 22); m.add(tone(Wave::Saw, 90, 200, 0, 0.7, 0.3, 0.5)); m.normalize(0.85); return m; }),
        s("superMine", "sfx/(superMine).ogg", [] { return beep(880, 0.12); }),
        s("extraLife", "sfx/(extraLife).ogg", [] { return arpeggio({523, 659, 784, 1046, 784, 1046}, 0.08, Wave::Square); }),
        s("extraMissile", "sfx/(extraMissile).ogg", [] { return arpeggio({392, 523, 784}, 0.08, Wave::Triangle); }),
        s("keyCollect", "sfx/keyCollect.ogg", [] { return chime({1318, 1568, 2093}, 0.06, 0.4); }),
        s("plantCollect", "sfx/plantCollect.ogg", [] { return chime({784, 988, 1175}, 0.06, 0.3); }),
        s("coinSound", "sfx/(coin).ogg", [] { return chime({988, 1318}, 0.06, 0.45); }),
        s("messageBeep", "sfx/(messagebeep).ogg", [] { return arpeggio({880, 1175}, 0.08, Wave::Sine); }),
        s("bonusBeep", "sfx/(beep).ogg", [] { return beep(1320, 0.1, Wave::Sine); }),
        s("speechBeep", "sfx/(speechbeep).ogg", [] { return beep(660, 0.05); }),
        s("speechBeep2", "sfx/speechBeep2.ogg", [] { return beep(520, 0.05); }),
        s("overheatBeep", "sfx/(overheatBeep).ogg", [] { return beep(1760, 0.08); }),
        s("negativeBeep", "sfx/negativeBeep.ogg", [] { return arpeggio({330, 247}, 0.1, Wave::Square); }),
        s("overheat", "sfx/(overheat).ogg", [] { Mix m = whoosh(0.6, 4000, 1000, 23); m.add(tone(Wave::Square, 1760, 1760, 0, 0.3, 0.3, 0.5)); m.normalize(0.85); return m; }),
        s("hyperspaceEngine", "sfx/(hyperspaceengine).ogg", [] { return spin(40, 400, 2.0); }),
        s("hyperspaceEngineStop", "sfx/(hyperspaceenginestop).ogg", [] { return spin(400, 40, 1.5); }),
        s("fanStart", "sfx/fanStart.ogg", [] { return whoosh(0.8, 200, 1200, 24); }),
        s("fanStop", "sfx/fanStop.ogg", [] { return whoosh(0.8, 1200, 200, 25); }),
        l("fanLoop", "sfx/fanLoop.ogg", [] { Voice v = noise(0, 1.0, 900, 900, 1, 0, 26); v.gateRate = 12; return loop(1.0, {v, tone(Wave::Sine, 48, 48, 0, 1.0, 0.5)}); }),
    };
}

// The table is built on the first call and kept until the program ends, so references to it and
// its rows stay valid.
const std::vector<SoundSpec>& soundTable()
{
    static const std::vector<SoundSpec> table = buildSoundTable();
    return table;
}

void generateSounds(Output& out)
{
    for (const SoundSpec& spec : soundTable()) {
        // Each call runs the recipe afresh, and only one rendered sound is held at a time before
        // its encoded bytes move to the output. The looping flag plays no part here, as a loop is
        // encoded just like a one-shot sound.
        Mix mix = spec.recipe();
        out.add(Archive::Main, spec.path, mix.encodeOgg(0.3f));
    }
}

}
