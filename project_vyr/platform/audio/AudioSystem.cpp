/*
 * Maps numeric handles to samples, channels and streams, and drives the one backend that plays
 * them. State keeps a slot table per kind of object; a sample also lists the handles of its
 * channels, and that list must change together with the channel table. Public calls look the
 * handle up, act on the voice behind it and leave their outcome in `lastError`. `update` ties it
 * together: it moves the slide clock on, reaps ended channels, advances slides and then pumps the
 * streams. Objects hold voices of the backend, so they are given back before it closes.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSample.h"
#include "platform/audio/AudioSlotTable.h"
#include "platform/audio/AudioStream.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/null/NullBackend.h"
#include "platform/audio/openal/OpenAlBackend.h"
#include "platform/audio/render/RenderBackend.h"

namespace {

constexpr int kDefaultFrequency = 44100;

// A steady clock cannot be set back, so a change of the system's time does not disturb slides.
double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// A live handle means an open backend: `free` frees every object before it closes the backend.
struct AudioSystem::State {
    std::unique_ptr<AudioBackend> backend;
    // -2 stands for no device or a render device, since -1 already means the default output.
    int deviceNumber = -2;
    std::vector<AudioDeviceInfo> outputs;  // the system's outputs, devices 1..n
    AudioSlideClock slideClock;
    double lastWallUpdate = -1;
    // Indexed by AudioCategory. They live outside the backend, so they can be set before `init`
    // and survive `free`.
    std::array<int, 3> globalVolumes{10000, 10000, 10000};
    AudioSlots<AudioSample> samples{AudioHandleKind::Sample};
    AudioSlots<AudioChannel> channels{AudioHandleKind::Channel};
    AudioSlots<AudioStream> streams{AudioHandleKind::Stream};

    double now(const std::function<double()>& clock) const { return backend->now(clock); }

    // Takes the backend over only once it has opened; on failure the rejected one is destroyed and
    // the system stays uninitialised. The member must be set before the slide clock restarts,
    // because `now` reads the time through it.
    AudioError open(std::unique_ptr<AudioBackend> opening, int device, int frequency,
        const std::function<double()>& clock)
    {
        AudioError error = opening->open(frequency > 0 ? frequency : kDefaultFrequency);
        if (error != AudioError::Ok) {
            return error;
        }
        backend = std::move(opening);
        deviceNumber = device;
        slideClock.restart(now(clock));
        // A negative value means no update has run yet, so the first one has no interval to
        // measure its load against.
        lastWallUpdate = -1;
        return AudioError::Ok;
    }

    void listOutputs() { outputs = OpenAlBackend::listOutputs(); }

    // Finds the voice behind a channel or a stream handle, for calls that treat both alike; null
    // when neither table knows the handle.
    AudioVoice* voiceOf(uint32_t handle)
    {
        if (AudioChannel* channel = channels.find(handle)) {
            return &channel->voice;
        }
        AudioStream* stream = streams.find(handle);
        return stream ? &stream->voice : nullptr;
    }

    // Turns the 0..10000 setting into a factor: 2500 gives 0.25.
    float categoryGain(AudioCategory category) const { return float(globalVolumes[size_t(category)]) / 10000.0f; }
    void apply(const AudioVoice& voice, AudioAttribute attribute)
    {
        voice.apply(*backend, attribute, categoryGain(voice.category));
    }
    void applyAll(const AudioVoice& voice) { voice.applyAll(*backend, categoryGain(voice.category)); }

    // Undoes what `sampleGetChannel` set up: the handle leaves its sample's list, the voice goes
    // back to the backend and the slot is removed last, as the channel is read until then. A stale
    // handle does nothing.
    void freeChannel(uint32_t handle)
    {
        AudioChannel* channel = channels.find(handle);
        if (channel == nullptr) {
            return;
        }
        if (AudioSample* sample = samples.find(channel->sample)) {
            std::erase(sample->channelHandles, handle);
        }
        backend->giveBackVoice(channel->voice.id);
        channels.remove(handle);
    }

    // Sample channels that have played to their end are freed.
    void reapSample(AudioSample& sample)
    {
        // Gathered first because `freeChannel` erases from the very list this loop walks.
        std::vector<uint32_t> ended;
        for (uint32_t handle : sample.channelHandles) {
            // The lookup is used unchecked: the list holds only handles of live channels, which
            // `freeChannel` ensures by erasing them.
            if (backend->voiceState(channels.find(handle)->voice.id) == AudioVoiceState::Stopped) {
                ended.push_back(handle);
            }
        }
        for (uint32_t handle : ended) {
            freeChannel(handle);
        }
    }

    // A stream keeps its handle and can be played again; a sample channel is freed, so its handle
    // goes stale.
    void stopHandle(uint32_t handle)
    {
        if (AudioStream* stream = streams.find(handle)) {
            stream->stop(*backend);
        } else {
            freeChannel(handle);
        }
    }

    // Moves every slide to the slide clock; a volume slide that ends below zero stops its channel.
    void advanceSlides()
    {
        // Stopping may remove a channel from its table, so it waits until both walks are over.
        std::vector<uint32_t> finished;
        auto advance = [&](uint32_t handle, AudioVoice& voice) {
            if (voice.advanceSlides(*backend, slideClock.seconds(), categoryGain(voice.category))) {
                finished.push_back(handle);
            }
        };
        channels.forEach([&](uint32_t handle, AudioChannel& channel) { advance(handle, channel.voice); });
        streams.forEach([&](uint32_t handle, AudioStream& stream) { advance(handle, stream.voice); });
        for (uint32_t handle : finished) {
            stopHandle(handle);
        }
    }
};

// The state exists from the start, before any device is open, so global volumes and the device
// list work without `init`.
AudioSystem::AudioSystem() : clock(wallSeconds), state(std::make_unique<State>()) {}

AudioSystem::~AudioSystem()
{
    free();
}

// Returns false so that a bool method can fail in one statement; methods with another result write
// `fail(code), 0` or `, -1`, where the comma drops the false.
bool AudioSystem::fail(AudioError code)
{
    lastError = code;
    return false;
}

bool AudioSystem::getDeviceInfo(int device, AudioDeviceInfo& info)
{
    // Asking for device 0 reads the list anew, so a caller counting up from 0 sees current outputs
    // while the numbers stay put for the rest of the count.
    if (device == 0 || state->outputs.empty()) {
        state->listOutputs();
    }
    if (device < 0 || device > int(state->outputs.size())) {
        return fail(AudioError::Device);
    }
    info = device == 0 ? NullBackend::deviceInfo() : state->outputs[size_t(device - 1)];
    // Compares the number given to `init`, so an output opened as -1 is not matched to its place
    // in the list.
    if (isInitialised() && state->deviceNumber == device) {
        info.flags |= AudioDeviceInfo::kInitialised;
    }
    lastError = AudioError::Ok;
    return true;
}

bool AudioSystem::isInitialised() const
{
    return state->backend != nullptr;
}

bool AudioSystem::init(int device, int frequency)
{
    // An open device is not replaced: the caller must call `free` first.
    if (isInitialised()) {
        return fail(AudioError::Already);
    }
    if (state->outputs.empty()) {
        state->listOutputs();
    }
    if (device < -1 || device > int(state->outputs.size())) {
        return fail(AudioError::Device);
    }
    std::unique_ptr<AudioBackend> backend;
    if (device == 0) {
        backend = std::make_unique<NullBackend>();
    } else {
        // Left empty for device -1, which asks for the default output. Device n is entry n - 1 of
        // the list, since 0 is the silent device.
        std::optional<std::string> name;
        if (device > 0) {
            name = state->outputs[size_t(device - 1)].name;
        }
        backend = std::make_unique<OpenAlBackend>(std::move(name));
    }
    AudioError error = state->open(std::move(backend), device, frequency, clock);
    if (error != AudioError::Ok) {
        return fail(error);
    }
    paused = false;
    lastError = AudioError::Ok;
    return true;
}

bool AudioSystem::initRender(int frequency)
{
    if (isInitialised()) {
        return fail(AudioError::Already);
    }
    AudioError error = state->open(std::make_unique<RenderBackend>(), -2, frequency, clock);
    if (error != AudioError::Ok) {
        return fail(error);
    }
    paused = false;
    lastError = AudioError::Ok;
    return true;
}

bool AudioSystem::getInfo(AudioOutputInfo& info) const
{
    // Cleared first, so a caller that ignores the result reads defaults rather than old values.
    info = AudioOutputInfo{};
    if (!isInitialised()) {
        return false;
    }
    // Continuous rate, mono, stereo and 16-bit secondary buffers.
    info.flags = 0x10 | 0x100 | 0x200 | 0x800;
    info.minrate = 1;
    info.maxrate = 192000;
    // Falls as channels and streams take voices.
    info.freesam = uint32_t(state->backend->idleVoices());
    info.speakers = 2;
    info.freq = uint32_t(state->backend->frequency());
    return true;
}

void AudioSystem::free()
{
    if (!isInitialised()) {
        return;
    }
    // Streams and samples give their voices and data back through the backend, so this must come
    // before its reset. Freeing a sample also frees its channels, which is why they need no pass
    // of their own.
    state->streams.forEach([&](uint32_t handle, AudioStream&) { streamFree(handle); });
    state->samples.forEach([&](uint32_t handle, AudioSample&) { sampleFree(handle); });
    state->backend.reset();
    state->deviceNumber = -2;
    paused = false;
}

bool AudioSystem::pause()
{
    if (!isInitialised()) {
        return fail(AudioError::Init);
    }
    state->backend->pauseOutput();
    // `paused` must still hold the old value here: time up to this moment counts if output was
    // running, and a second pause adds nothing. With the last catch-up at device time 10, pausing
    // at 10.5 moves the slide clock on by 0.5.
    state->slideClock.catchUp(state->now(clock), paused);
    paused = true;
    lastError = AudioError::Ok;
    return true;
}

bool AudioSystem::start()
{
    if (!isInitialised()) {
        return fail(AudioError::Init);
    }
    state->backend->resumeOutput();
    // Still passes the paused state, so the pause adds nothing but the reference time moves to
    // now. After a pause at 10.5 and a start at 13, the 2.5 seconds between are skipped and slides
    // go on where they stood.
    state->slideClock.catchUp(state->now(clock), paused);
    paused = false;
    lastError = AudioError::Ok;
    return true;
}

bool AudioSystem::stop()
{
    if (!pause()) {
        return false;
    }
    // Sample channels are freed and their handles go stale; streams are only stopped and keep
    // their handles.
    state->channels.forEach([&](uint32_t handle, AudioChannel&) { state->freeChannel(handle); });
    state->streams.forEach([&](uint32_t, AudioStream& stream) { stream.stop(*state->backend); });
    return true;
}

void AudioSystem::setGlobalVolume(AudioCategory category, int volume)
{
    // Stored even without a device; voices made later pick it up through `applyAll`. Voices
    // already there are updated at once, each with the gain of its own category, so those of other
    // categories keep their level.
    state->globalVolumes[size_t(category)] = std::clamp(volume, 0, 10000);
    if (isInitialised()) {
        state->channels.forEach([&](uint32_t, AudioChannel& channel) {
            state->apply(channel.voice, AudioAttribute::Volume);
        });
        state->streams.forEach([&](uint32_t, AudioStream& stream) { state->apply(stream.voice, AudioAttribute::Volume); });
    }
}

int AudioSystem::getGlobalVolume(AudioCategory category) const
{
    return state->globalVolumes[size_t(category)];
}

void AudioSystem::update()
{
    if (!isInitialised()) {
        return;
    }
    // The load is measured in real time, not with `clock`, which tests may replace.
    double wallStart = wallSeconds();
    double previous = state->slideClock.seconds();
    state->slideClock.catchUp(state->now(clock), paused);
    // The backend is told only of time that really passed: while paused the slide clock stands
    // still and this is skipped.
    if (state->slideClock.seconds() > previous) {
        state->backend->elapse(state->slideClock.seconds() - previous);
    }
    state->samples.forEach([&](uint32_t, AudioSample& sample) { state->reapSample(sample); });
    state->advanceSlides();
    // Pumped after the slides, so a stream whose volume slide has just stopped it is not refilled
    // in this update.
    state->streams.forEach([&](uint32_t, AudioStream& stream) { stream.pump(*state->backend); });
    double wallEnd = wallSeconds();
    if (state->lastWallUpdate >= 0 && wallEnd > state->lastWallUpdate) {
        // Time spent here over the time since the last update ended: 1 ms of work in a 20 ms
        // interval gives 5.
        cpu = float(100 * (wallEnd - wallStart) / (wallEnd - state->lastWallUpdate));
    }
    state->lastWallUpdate = wallEnd;
}

bool AudioSystem::render(int16_t* out, int frames)
{
    if (!isInitialised() || !state->backend->rendersOnRequest() || frames < 0) {
        return fail(AudioError::IllegalType);
    }
    if (paused) {
        // Two values per frame, for stereo. The backend is not asked to mix, so nothing moves on
        // while paused.
        std::fill(out, out + size_t(frames) * 2, int16_t(0));
        return true;
    }
    state->backend->render(out, frames);
    return true;
}

uint32_t AudioSystem::sampleLoad(const void* data, size_t size, int maxPlaybacks, uint32_t flags)
{
    if (!isInitialised()) {
        return fail(AudioError::Init), 0;
    }
    if (maxPlaybacks < 1 || maxPlaybacks > 65535) {
        return fail(AudioError::IllegalParam), 0;
    }
    AudioSample sample;
    AudioError error = sample.load(*state->backend, data, size, maxPlaybacks, flags, (flags & kFlagLoop) != 0);
    if (error != AudioError::Ok) {
        return fail(error), 0;
    }
    uint32_t handle = state->samples.add(std::move(sample));
    if (handle == 0) {
        return fail(AudioError::Mem), 0;
    }
    lastError = AudioError::Ok;
    return handle;
}

bool AudioSystem::sampleGetInfo(uint32_t handle, AudioSampleInfo& info)
{
    AudioSample* sample = state->samples.find(handle);
    if (sample == nullptr) {
        return fail(AudioError::Handle);
    }
    info = sample->info;
    lastError = AudioError::Ok;
    return true;
}

uint32_t AudioSystem::sampleGetChannel(uint32_t handle)
{
    AudioSample* sample = state->samples.find(handle);
    if (sample == nullptr) {
        return fail(AudioError::Handle), 0;
    }
    AudioBackend& backend = *state->backend;
    // Ended playbacks are cleared first, so they do not count against the sample's maximum.
    state->reapSample(*sample);
    if (sample->channelHandles.size() >= sample->info.max) {
        if ((sample->info.flags & kFlagOverridePosition) == 0) {
            return fail(AudioError::NoChannel), 0;
        }
        // Full: the playback furthest along makes room.
        auto furthest = std::max_element(sample->channelHandles.begin(), sample->channelHandles.end(),
            [&](uint32_t a, uint32_t b) {
                // Compares positions in frames, not time since the start. On a tie `max_element`
                // keeps the first, which is the channel handed out earliest.
                return backend.voiceFrame(state->channels.find(a)->voice.id) <
                       backend.voiceFrame(state->channels.find(b)->voice.id);
            });
        // Done before a new voice is taken, so the freed one is available again. The old handle
        // goes stale for whoever holds it.
        state->freeChannel(*furthest);
    }
    AudioChannel channel{handle, sample->takeVoice(backend)};
    if (channel.voice.id == 0) {
        return fail(AudioError::NoChannel), 0;
    }
    // Sets gain, pitch and pan before the caller can start the voice, so it never begins with
    // other settings.
    state->applyAll(channel.voice);
    uint32_t channelHandle = state->channels.add(std::move(channel));
    if (channelHandle == 0) {
        // Without a slot no channel owns the voice, so it is handed back here.
        backend.giveBackVoice(channel.voice.id);
        return fail(AudioError::NoChannel), 0;
    }
    // Listed only once the slot exists, because `reapSample` expects a live channel behind each
    // handle in the list.
    sample->channelHandles.push_back(channelHandle);
    lastError = AudioError::Ok;
    return channelHandle;
}

int AudioSystem::sampleGetChannels(uint32_t handle)
{
    AudioSample* sample = state->samples.find(handle);
    if (sample == nullptr) {
        return fail(AudioError::Handle), -1;
    }
    // Reaps first, so playbacks that ended since the last update are not counted.
    state->reapSample(*sample);
    lastError = AudioError::Ok;
    return int(sample->channelHandles.size());
}

bool AudioSystem::sampleFree(uint32_t handle)
{
    AudioSample* sample = state->samples.find(handle);
    if (sample == nullptr) {
        return fail(AudioError::Handle);
    }
    // Walks a copy, since `freeChannel` erases from the original. The channels go before the
    // sample is released, so their voices are given back first.
    for (uint32_t channel : std::vector<uint32_t>(sample->channelHandles)) {
        state->freeChannel(channel);
    }
    sample->release(*state->backend);
    state->samples.remove(handle);
    lastError = AudioError::Ok;
    return true;
}

uint32_t AudioSystem::streamCreate(const void* data, size_t size, uint32_t flags)
{
    if (!isInitialised()) {
        return fail(AudioError::Init), 0;
    }
    AudioStream stream;
    AudioError error = stream.open(*state->backend, data, size, (flags & kFlagLoop) != 0);
    if (error != AudioError::Ok) {
        return fail(error), 0;
    }
    state->applyAll(stream.voice);
    uint32_t handle = state->streams.add(std::move(stream));
    if (handle == 0) {
        stream.release(*state->backend);
        return fail(AudioError::Mem), 0;
    }
    lastError = AudioError::Ok;
    return handle;
}

bool AudioSystem::streamFree(uint32_t handle)
{
    AudioStream* stream = state->streams.find(handle);
    if (stream == nullptr) {
        return fail(AudioError::Handle);
    }
    // Must precede the removal, as the slot holds the only record of the voice and buffers to give
    // back.
    stream->release(*state->backend);
    state->streams.remove(handle);
    lastError = AudioError::Ok;
    return true;
}

// Starts or resumes a sample channel or a stream. Without `restart`, one that is already playing
// is left alone and a stopped stream goes on from where it stopped; with it, playback begins again
// at frame 0 even if it was playing.
bool AudioSystem::channelPlay(uint32_t handle, bool restart)
{
    if (AudioChannel* channel = state->channels.find(handle)) {
        AudioBackend& backend = *state->backend;
        if (backend.voiceState(channel->voice.id) == AudioVoiceState::Playing && !restart) {
            // Assignment binds tighter than the comma, so this records success and returns true.
            return lastError = AudioError::Ok, true;
        }
        if (restart) {
            backend.rewindVoice(channel->voice.id);
        }
        backend.playVoice(channel->voice.id);
        return lastError = AudioError::Ok, true;
    }
    AudioStream* stream = state->streams.find(handle);
    if (stream == nullptr) {
        return fail(AudioError::Handle);
    }
    AudioBackend& backend = *state->backend;
    if (restart) {
        stream->reposition(backend, 0);
    } else if (stream->wanted && backend.voiceState(stream->voice.id) == AudioVoiceState::Playing) {
        return lastError = AudioError::Ok, true;
    }
    // Set before pumping, because `pump` decodes and keeps the voice playing only for a wanted
    // stream.
    stream->wanted = true;
    stream->pump(backend);
    lastError = AudioError::Ok;
    return true;
}

bool AudioSystem::channelStop(uint32_t handle)
{
    if (state->voiceOf(handle) == nullptr) {
        return fail(AudioError::Handle);
    }
    state->stopHandle(handle);
    lastError = AudioError::Ok;
    return true;
}

ChannelState AudioSystem::channelIsActive(uint32_t handle)
{
    if (AudioChannel* channel = state->channels.find(handle)) {
        lastError = AudioError::Ok;
        AudioVoiceState current = state->backend->voiceState(channel->voice.id);
        return current == AudioVoiceState::Playing ? ChannelState::Playing
             : current == AudioVoiceState::Paused  ? ChannelState::Paused
                                                   : ChannelState::Stopped;
    }
    AudioStream* stream = state->streams.find(handle);
    if (stream == nullptr) {
        fail(AudioError::Handle);
        return ChannelState::Stopped;
    }
    lastError = AudioError::Ok;
    // A wanted stream whose voice is not playing counts as stalled, not stopped, so a caller
    // waiting for the end is not misled by a gap. Streams are not reported as paused.
    if (!stream->wanted) {
        return ChannelState::Stopped;
    }
    return state->backend->voiceState(stream->voice.id) == AudioVoiceState::Playing ? ChannelState::Playing
                                                                                    : ChannelState::Stalled;
}

bool AudioSystem::channelSetAttribute(uint32_t handle, AudioAttribute attribute, float value)
{
    AudioVoice* voice = state->voiceOf(handle);
    if (voice == nullptr) {
        return fail(AudioError::Handle);
    }
    // Zero or less asks for the file's own rate: 0 on a 44100 Hz voice stores 44100.
    if (attribute == AudioAttribute::Frequency && value <= 0) {
        value = float(voice->rate);
    }
    if (attribute == AudioAttribute::Pan) {
        value = std::clamp(value, -1.0f, 1.0f);
    }
    // Ends a running slide, which would otherwise overwrite the new value at the next update.
    voice->slide(attribute).active = false;
    voice->attribute(attribute) = value;
    state->apply(*voice, attribute);
    lastError = AudioError::Ok;
    return true;
}

bool AudioSystem::channelGetAttribute(uint32_t handle, AudioAttribute attribute, float& value)
{
    AudioVoice* voice = state->voiceOf(handle);
    if (voice == nullptr) {
        return fail(AudioError::Handle);
    }
    // The stored value, without the category's gain; during a slide it is the value as of the last
    // update.
    value = voice->attribute(attribute);
    lastError = AudioError::Ok;
    return true;
}

bool AudioSystem::channelSlideAttribute(uint32_t handle, AudioAttribute attribute, float value, uint32_t milliseconds)
{
    AudioVoice* voice = state->voiceOf(handle);
    if (voice == nullptr) {
        return fail(AudioError::Handle);
    }
    // Handled apart because a slide of no length would divide by zero in `advanceSlides`. A
    // negative volume still stops the handle, just at once.
    if (milliseconds == 0) {
        bool stops = attribute == AudioAttribute::Volume && value < 0;
        channelSetAttribute(handle, attribute, value);
        if (stops) {
            state->stopHandle(handle);
        }
        return true;
    }
    if (attribute == AudioAttribute::Frequency && value <= 0) {
        value = float(voice->rate);
    }
    if (attribute == AudioAttribute::Pan) {
        value = std::clamp(value, -1.0f, 1.0f);
    }
    // Uses the clock as of this call, not of the last update. If the slide clock read 2.0 then and
    // 0.01 s has passed, a 500 ms slide runs from 2.01 to 2.51.
    double start = state->slideClock.at(state->now(clock), paused);
    // Starts from the current value, so replacing a slide midway goes on from the level last
    // applied.
    voice->slide(attribute) = AudioSlide{true, voice->attribute(attribute), value, start, milliseconds / 1000.0};
    lastError = AudioError::Ok;
    return true;
}

bool AudioSystem::channelIsSliding(uint32_t handle, AudioAttribute attribute)
{
    AudioVoice* voice = state->voiceOf(handle);
    return voice != nullptr && voice->slide(attribute).active;
}

int64_t AudioSystem::channelGetLength(uint32_t handle)
{
    if (AudioChannel* channel = state->channels.find(handle)) {
        lastError = AudioError::Ok;
        // The sample is sure to be there: `sampleFree` frees its channels before it removes the
        // sample.
        return state->samples.find(channel->sample)->info.length;
    }
    AudioStream* stream = state->streams.find(handle);
    if (stream == nullptr) {
        return fail(AudioError::Handle), -1;
    }
    lastError = AudioError::Ok;
    // Two bytes per 16-bit value and one value per channel: 44100 stereo frames are 176400 bytes.
    return stream->decoder->totalFrames() * stream->voice.channels * 2;
}

int64_t AudioSystem::channelGetPosition(uint32_t handle)
{
    if (AudioChannel* channel = state->channels.find(handle)) {
        lastError = AudioError::Ok;
        return state->backend->voiceFrame(channel->voice.id) * channel->voice.channels * 2;
    }
    AudioStream* stream = state->streams.find(handle);
    if (stream == nullptr) {
        return fail(AudioError::Handle), -1;
    }
    lastError = AudioError::Ok;
    return stream->framePosition(*state->backend) * stream->voice.channels * 2;
}

bool AudioSystem::channelSetPosition(uint32_t handle, int64_t bytes)
{
    AudioVoice* voice = state->voiceOf(handle);
    if (voice == nullptr) {
        return fail(AudioError::Handle);
    }
    // Rounds down to a whole frame: in stereo a frame is 4 bytes, so byte 10 gives frame 2. The
    // length itself is accepted as a position.
    int64_t frame = bytes / (voice->channels * 2);
    int64_t length = channelGetLength(handle) / (voice->channels * 2);
    if (frame < 0 || frame > length) {
        return fail(AudioError::Position);
    }
    if (AudioStream* stream = state->streams.find(handle)) {
        stream->reposition(*state->backend, frame);
        // `reposition` dropped the queue, so a wanted stream is refilled now rather than at the
        // next update.
        stream->pump(*state->backend);
    } else {
        state->backend->setVoiceFrame(voice->id, frame);
    }
    lastError = AudioError::Ok;
    return true;
}
