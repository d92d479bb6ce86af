#include "platform/audio/AudioSystem.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <deque>
#include <numbers>

#include "platform/audio/OggDecoder.h"

namespace {

enum class Kind : uint32_t { Sample = 1, Channel = 2, Stream = 3 };

constexpr double kMinPitch = 1.0 / 256;
constexpr double kMaxPitch = 255;
constexpr double kMaxSilentStep = 1.0;  // the silent device never mixes more than this per update
constexpr int kDefaultFrequency = 44100;

double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Objects live in slots; a handle names the kind, the slot and the slot's generation, so it goes stale
// when the slot is freed or reused.
template <class T, Kind kind>
struct SlotTable {
    struct Slot {
        bool used = false;
        uint32_t generation = 0;
        T value{};
    };
    std::vector<Slot> slots;

    static uint32_t handleOf(size_t index, uint32_t generation)
    {
        return (uint32_t(kind) << 30) | ((generation & 0x3FFF) << 16) | uint32_t(index);
    }
    uint32_t handleAt(size_t index) const { return handleOf(index, slots[index].generation); }

    T* find(uint32_t handle)
    {
        size_t index = handle & 0xFFFF;
        if ((handle >> 30) != uint32_t(kind) || index >= slots.size() || !slots[index].used ||
            handleAt(index) != handle) {
            return nullptr;
        }
        return &slots[index].value;
    }

    // 0 when the table is full.
    uint32_t add(T&& value)
    {
        auto free = std::find_if(slots.begin(), slots.end(), [](const Slot& slot) { return !slot.used; });
        if (free == slots.end()) {
            if (slots.size() >= 0xFFFF) {
                return 0;
            }
            free = slots.insert(slots.end(), Slot{});
        }
        free->used = true;
        free->value = std::move(value);
        return handleAt(size_t(free - slots.begin()));
    }

    void remove(uint32_t handle)
    {
        if (find(handle) != nullptr) {
            Slot& slot = slots[handle & 0xFFFF];
            slot.used = false;
            slot.generation++;
            slot.value = T{};
        }
    }

    template <class F>
    void forEach(F&& visit)
    {
        for (size_t i = 0; i < slots.size(); i++) {
            if (slots[i].used) {
                visit(handleAt(i), slots[i].value);
            }
        }
    }
};

struct Slide {
    bool active = false;
    float from = 0;
    float to = 0;
    double start = 0;  // on the slide clock
    double duration = 0;
};

// What a sample channel and a stream share: one source and its attributes.
struct Voice {
    ALuint source = 0;
    int channels = 1;
    int rate = 0;
    AudioCategory category = AudioCategory::Samples;
    float volume = 1;
    float pan = 0;
    float frequency = 0;
    std::array<Slide, 3> slides{};

    float& attribute(AudioAttribute which)
    {
        return which == AudioAttribute::Volume ? volume : which == AudioAttribute::Pan ? pan : frequency;
    }
    Slide& slide(AudioAttribute which) { return slides[size_t(which) - 1]; }
};

struct SampleData {
    ALuint buffer = 0;
    AudioSampleInfo info;
    int channels = 1;
    int rate = 0;
    bool loop = false;
    std::vector<uint32_t> channelHandles;
};

struct ChannelData {
    uint32_t sample = 0;
    Voice voice;
};

struct QueuedBuffer {
    ALuint buffer = 0;
    int64_t startFrame = 0;
};

struct StreamData {
    Voice voice;
    std::unique_ptr<OggDecoder> decoder;
    bool loop = false;
    bool wanted = false;      // play was asked and the stream has not ended or been stopped
    bool endOfData = false;
    std::array<ALuint, AudioSystem::kStreamBuffers> buffers{};
    std::vector<ALuint> idle;
    std::deque<QueuedBuffer> queue;
    std::vector<int16_t> scratch;
};

ALenum formatOf(int channels)
{
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

ALint sourceState(ALuint source)
{
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

int64_t sourceFrameOffset(ALuint source)
{
    ALint offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    return offset;
}

}  // namespace

struct AudioSystem::State {
    enum class DeviceKind { Output, Silent, Render };

    DeviceKind kind = DeviceKind::Output;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    int deviceNumber = -2;
    int frequency = 0;
    bool stereoAngles = false;
    int64_t renderedFrames = 0;
    double lastUpdate = 0;
    double slideClock = 0;  // seconds of unpaused output, as of the last update
    double lastWallUpdate = -1;
    std::vector<int16_t> silentScratch;
    std::vector<std::string> deviceNames;
    std::string defaultDeviceName;
    std::array<int, 3> globalVolumes{10000, 10000, 10000};
    std::vector<ALuint> freeSources;
    SlotTable<SampleData, Kind::Sample> samples;
    SlotTable<ChannelData, Kind::Channel> channels;
    SlotTable<StreamData, Kind::Stream> streams;

    double now(const std::function<double()>& clock) const
    {
        return kind == DeviceKind::Render ? double(renderedFrames) / frequency : clock();
    }

    Voice* voiceOf(uint32_t handle)
    {
        if (ChannelData* channel = channels.find(handle)) {
            return &channel->voice;
        }
        StreamData* stream = streams.find(handle);
        return stream ? &stream->voice : nullptr;
    }

    float categoryGain(AudioCategory category) const { return float(globalVolumes[size_t(category)]) / 10000.0f; }

    void applyGain(const Voice& voice) const
    {
        alSourcef(voice.source, AL_GAIN, std::max(0.0f, voice.volume) * categoryGain(voice.category));
    }

    static void applyPitch(const Voice& voice)
    {
        double pitch = voice.frequency > 0 ? voice.frequency / voice.rate : 1.0;
        alSourcef(voice.source, AL_PITCH, float(std::clamp(pitch, kMinPitch, kMaxPitch)));
    }

    // Mono sources are placed on a half circle in front of the listener; stereo ones turn their two
    // speakers' angles toward the side of the pan.
    void applyPan(const Voice& voice) const
    {
        float pan = std::clamp(voice.pan, -1.0f, 1.0f);
        if (voice.channels == 1) {
            alSource3f(voice.source, AL_POSITION, pan, 0, -std::sqrt(1 - pan * pan));
        } else if (stereoAngles) {
            constexpr float kSide = std::numbers::pi_v<float> / 2;
            constexpr float kSpeaker = std::numbers::pi_v<float> / 6;
            float target = pan > 0 ? -kSide : kSide;
            float amount = std::abs(pan);
            std::array<float, 2> angles{kSpeaker + (target - kSpeaker) * amount, -kSpeaker + (target + kSpeaker) * amount};
            alSourcefv(voice.source, AL_STEREO_ANGLES, angles.data());
        }
    }

    void applyAll(const Voice& voice) const
    {
        applyGain(voice);
        applyPitch(voice);
        applyPan(voice);
    }

    void apply(const Voice& voice, AudioAttribute attribute) const
    {
        switch (attribute) {
        case AudioAttribute::Volume: applyGain(voice); break;
        case AudioAttribute::Pan: applyPan(voice); break;
        case AudioAttribute::Frequency: applyPitch(voice); break;
        }
    }

    // A source ready for a new voice, or 0 when the output has none left.
    ALuint takeSource()
    {
        if (!freeSources.empty()) {
            ALuint source = freeSources.back();
            freeSources.pop_back();
            return source;
        }
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            return 0;
        }
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0);
        return source;
    }

    void giveBackSource(ALuint source)
    {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alSourcei(source, AL_LOOPING, AL_FALSE);
        freeSources.push_back(source);
    }

    void freeChannel(uint32_t handle)
    {
        ChannelData* channel = channels.find(handle);
        if (channel == nullptr) {
            return;
        }
        if (SampleData* sample = samples.find(channel->sample)) {
            std::erase(sample->channelHandles, handle);
        }
        giveBackSource(channel->voice.source);
        channels.remove(handle);
    }

    // Sample channels that have played to their end are freed.
    void reapSample(SampleData& sample)
    {
        std::vector<uint32_t> ended;
        for (uint32_t handle : sample.channelHandles) {
            if (sourceState(channels.find(handle)->voice.source) == AL_STOPPED) {
                ended.push_back(handle);
            }
        }
        for (uint32_t handle : ended) {
            freeChannel(handle);
        }
    }

    // Decodes the next chunk of a stream, rewinding a looping one at its end; 0 frames at the end.
    int64_t decodeChunk(StreamData& stream, int64_t frames)
    {
        stream.scratch.resize(size_t(frames * stream.voice.channels));
        int64_t done = 0;
        bool rewound = false;
        while (done < frames) {
            int64_t got = stream.decoder->read(stream.scratch.data() + done * stream.voice.channels, frames - done);
            if (got > 0) {
                done += got;
                rewound = false;
                continue;
            }
            if (got < 0 || !stream.loop || rewound || !stream.decoder->seek(0)) {
                break;
            }
            rewound = true;
        }
        return done;
    }

    void fillStream(StreamData& stream)
    {
        int64_t chunkFrames = std::max<int64_t>(1, int64_t(stream.voice.rate * kStreamChunkSeconds));
        while (!stream.idle.empty() && !stream.endOfData) {
            int64_t startFrame = stream.decoder->tell();
            int64_t frames = decodeChunk(stream, chunkFrames);
            if (frames == 0) {
                stream.endOfData = true;
                break;
            }
            ALuint buffer = stream.idle.back();
            stream.idle.pop_back();
            alBufferData(buffer, formatOf(stream.voice.channels), stream.scratch.data(),
                ALsizei(frames * stream.voice.channels * 2), stream.voice.rate);
            alSourceQueueBuffers(stream.voice.source, 1, &buffer);
            stream.queue.push_back({buffer, startFrame});
            if (frames < chunkFrames && !stream.loop) {
                stream.endOfData = true;
            }
        }
    }

    void pumpStream(StreamData& stream)
    {
        ALint processed = 0;
        alGetSourcei(stream.voice.source, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0 && !stream.queue.empty(); processed--) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(stream.voice.source, 1, &buffer);
            stream.queue.pop_front();
            stream.idle.push_back(buffer);
        }
        if (!stream.wanted) {
            return;
        }
        fillStream(stream);
        ALint state = sourceState(stream.voice.source);
        if (state == AL_PLAYING || state == AL_PAUSED) {
            return;
        }
        // Starved or not yet started: play what is queued, or end when nothing is left.
        if (stream.queue.empty()) {
            stream.wanted = false;
        } else {
            alSourcePlay(stream.voice.source);
        }
    }

    int64_t streamFramePosition(StreamData& stream)
    {
        if (stream.queue.empty()) {
            return stream.decoder->tell();
        }
        int64_t total = stream.decoder->totalFrames();
        int64_t frame = stream.queue.front().startFrame + sourceFrameOffset(stream.voice.source);
        return total > 0 ? frame % total : 0;
    }

    // Drops everything queued and continues decoding from `frame`.
    void repositionStream(StreamData& stream, int64_t frame)
    {
        alSourceStop(stream.voice.source);
        alSourcei(stream.voice.source, AL_BUFFER, 0);
        for (const QueuedBuffer& queued : stream.queue) {
            stream.idle.push_back(queued.buffer);
        }
        stream.queue.clear();
        stream.decoder->seek(frame);
        stream.endOfData = false;
    }

    void stopStream(StreamData& stream)
    {
        repositionStream(stream, streamFramePosition(stream));
        stream.wanted = false;
    }

    void stopHandle(uint32_t handle)
    {
        if (StreamData* stream = streams.find(handle)) {
            stopStream(*stream);
        } else {
            freeChannel(handle);
        }
    }

    // The slide clock now: it runs with the device clock except while the output is paused.
    double slideTime(double now, bool paused) const
    {
        return slideClock + (paused ? 0 : std::max(0.0, now - lastUpdate));
    }

    void catchUp(double now, bool paused)
    {
        slideClock = slideTime(now, paused);
        lastUpdate = now;
    }

    // Moves every slide to the slide clock; a volume slide that ends below zero stops its channel.
    void advanceSlides()
    {
        std::vector<uint32_t> finished;
        auto advance = [&](uint32_t handle, Voice& voice) {
            for (AudioAttribute attribute : {AudioAttribute::Frequency, AudioAttribute::Volume, AudioAttribute::Pan}) {
                Slide& slide = voice.slide(attribute);
                if (!slide.active) {
                    continue;
                }
                double t = std::min(1.0, (slideClock - slide.start) / slide.duration);
                voice.attribute(attribute) = float(slide.from + (slide.to - slide.from) * t);
                apply(voice, attribute);
                if (t >= 1) {
                    slide.active = false;
                    if (attribute == AudioAttribute::Volume && slide.to < 0) {
                        finished.push_back(handle);
                    }
                }
            }
        };
        channels.forEach([&](uint32_t handle, ChannelData& channel) { advance(handle, channel.voice); });
        streams.forEach([&](uint32_t handle, StreamData& stream) { advance(handle, stream.voice); });
        for (uint32_t handle : finished) {
            stopHandle(handle);
        }
    }

    void renderSilent(double seconds)
    {
        int64_t frames = int64_t(std::min(seconds, kMaxSilentStep) * frequency);
        silentScratch.resize(4096 * 2);
        while (frames > 0) {
            int step = int(std::min<int64_t>(frames, 4096));
            alcRenderSamplesSOFT(device, silentScratch.data(), step);
            frames -= step;
        }
    }

    void enumerateDevices()
    {
        deviceNames.clear();
        bool all = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE;
        const ALCchar* list = alcGetString(nullptr, all ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
        for (; list != nullptr && *list != '\0'; list += deviceNames.back().size() + 1) {
            deviceNames.emplace_back(list);
        }
        const ALCchar* name = alcGetString(nullptr, all ? ALC_DEFAULT_ALL_DEVICES_SPECIFIER : ALC_DEFAULT_DEVICE_SPECIFIER);
        defaultDeviceName = name ? name : "";
    }
};

AudioSystem::AudioSystem() : clock(wallSeconds), state(std::make_unique<State>()) {}

AudioSystem::~AudioSystem()
{
    free();
}

bool AudioSystem::fail(int code)
{
    lastError = code;
    return false;
}

bool AudioSystem::getDeviceInfo(int device, AudioDeviceInfo& info)
{
    if (device == 0 || state->deviceNames.empty()) {
        state->enumerateDevices();
    }
    if (device < 0 || device > int(state->deviceNames.size())) {
        return fail(AudioError::Device);
    }
    info = AudioDeviceInfo{};
    info.flags = AudioDeviceInfo::kEnabled;
    if (device == 0) {
        info.name = "No sound";
    } else {
        info.name = state->deviceNames[size_t(device - 1)];
        info.driver = "OpenAL Soft";
        if (info.name == state->defaultDeviceName) {
            info.flags |= AudioDeviceInfo::kDefault;
        }
    }
    if (isInitialised() && state->deviceNumber == device) {
        info.flags |= AudioDeviceInfo::kInitialised;
    }
    lastError = AudioError::Ok;
    return true;
}

bool AudioSystem::isInitialised() const
{
    return state->device != nullptr;
}

bool AudioSystem::init(int device, int frequency)
{
    if (isInitialised()) {
        return fail(AudioError::Already);
    }
    if (state->deviceNames.empty()) {
        state->enumerateDevices();
    }
    if (device < -1 || device > int(state->deviceNames.size())) {
        return fail(AudioError::Device);
    }
    int rate = frequency > 0 ? frequency : kDefaultFrequency;
    ALCdevice* opened = nullptr;
    if (device == 0) {
        opened = alcLoopbackOpenDeviceSOFT(nullptr);
    } else {
        opened = alcOpenDevice(device < 0 ? nullptr : state->deviceNames[size_t(device - 1)].c_str());
    }
    if (opened == nullptr) {
        return fail(AudioError::Driver);
    }
    std::array<ALCint, 7> loopbackAttributes{
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, rate, 0};
    std::array<ALCint, 3> outputAttributes{ALC_FREQUENCY, rate, 0};
    ALCcontext* context = alcCreateContext(opened, device == 0 ? loopbackAttributes.data() : outputAttributes.data());
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(opened);
        return fail(AudioError::Init);
    }
    state->device = opened;
    state->context = context;
    state->deviceNumber = device;
    state->kind = device == 0 ? State::DeviceKind::Silent : State::DeviceKind::Output;
    ALCint actualRate = rate;
    alcGetIntegerv(opened, ALC_FREQUENCY, 1, &actualRate);
    state->frequency = actualRate > 0 ? actualRate : rate;
    state->stereoAngles = alIsExtensionPresent("AL_EXT_STEREO_ANGLES") == AL_TRUE;
    state->renderedFrames = 0;
    state->slideClock = 0;
    state->lastUpdate = state->now(clock);
    state->lastWallUpdate = -1;
    paused = false;
    lastError = AudioError::Ok;
    return true;
}

bool AudioSystem::initRender(int frequency)
{
    if (!init(0, frequency)) {
        return false;
    }
    state->kind = State::DeviceKind::Render;
    state->deviceNumber = -2;
    state->lastUpdate = state->now(clock);
    return true;
}

bool AudioSystem::getInfo(AudioOutputInfo& info) const
{
    info = AudioOutputInfo{};
    if (!isInitialised()) {
        return false;
    }
    // Continuous rate, mono, stereo and 16-bit secondary buffers.
    info.flags = 0x10 | 0x100 | 0x200 | 0x800;
    info.minrate = 1;
    info.maxrate = 192000;
    info.freesam = uint32_t(state->freeSources.size());
    info.speakers = 2;
    info.freq = uint32_t(state->frequency);
    return true;
}

void AudioSystem::free()
{
    if (!isInitialised()) {
        return;
    }
    state->streams.forEach([&](uint32_t handle, StreamData&) { streamFree(handle); });
    state->samples.forEach([&](uint32_t handle, SampleData&) { sampleFree(handle); });
    if (!state->freeSources.empty()) {
        alDeleteSources(ALsizei(state->freeSources.size()), state->freeSources.data());
    }
    state->freeSources.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(state->context);
    alcCloseDevice(state->device);
    state->context = nullptr;
    state->device = nullptr;
    state->deviceNumber = -2;
    paused = false;
}

bool AudioSystem::pause()
{
    if (!isInitialised()) {
        return fail(AudioError::Init);
    }
    if (state->kind == State::DeviceKind::Output) {
        alcDevicePauseSOFT(state->device);
    }
    state->catchUp(state->now(clock), paused);
    paused = true;
    lastError = AudioError::Ok;
    return true;
}

bool AudioSystem::start()
{
    if (!isInitialised()) {
        return fail(AudioError::Init);
    }
    if (state->kind == State::DeviceKind::Output) {
        alcDeviceResumeSOFT(state->device);
    }
    state->catchUp(state->now(clock), paused);
    paused = false;
    lastError = AudioError::Ok;
    return true;
}

bool AudioSystem::stop()
{
    if (!pause()) {
        return false;
    }
    state->channels.forEach([&](uint32_t handle, ChannelData&) { state->freeChannel(handle); });
    state->streams.forEach([&](uint32_t, StreamData& stream) { state->stopStream(stream); });
    return true;
}

void AudioSystem::setGlobalVolume(AudioCategory category, int volume)
{
    state->globalVolumes[size_t(category)] = std::clamp(volume, 0, 10000);
    if (isInitialised()) {
        state->channels.forEach([&](uint32_t, ChannelData& channel) { state->applyGain(channel.voice); });
        state->streams.forEach([&](uint32_t, StreamData& stream) { state->applyGain(stream.voice); });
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
    double wallStart = wallSeconds();
    double previous = state->slideClock;
    state->catchUp(state->now(clock), paused);
    if (state->kind == State::DeviceKind::Silent && state->slideClock > previous) {
        state->renderSilent(state->slideClock - previous);
    }
    state->samples.forEach([&](uint32_t, SampleData& sample) { state->reapSample(sample); });
    state->advanceSlides();
    state->streams.forEach([&](uint32_t, StreamData& stream) { state->pumpStream(stream); });
    double wallEnd = wallSeconds();
    if (state->lastWallUpdate >= 0 && wallEnd > state->lastWallUpdate) {
        cpu = float(100 * (wallEnd - wallStart) / (wallEnd - state->lastWallUpdate));
    }
    state->lastWallUpdate = wallEnd;
}

bool AudioSystem::render(int16_t* out, int frames)
{
    if (!isInitialised() || state->kind != State::DeviceKind::Render || frames < 0) {
        return fail(AudioError::IllegalType);
    }
    if (paused) {
        std::fill(out, out + size_t(frames) * 2, int16_t(0));
        return true;
    }
    alcRenderSamplesSOFT(state->device, out, frames);
    state->renderedFrames += frames;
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
    std::vector<int16_t> pcm;
    SampleData sample;
    if (!OggDecoder::decodeAll(static_cast<const uint8_t*>(data), size, pcm, sample.channels, sample.rate)) {
        return fail(AudioError::FileForm), 0;
    }
    alGetError();
    alGenBuffers(1, &sample.buffer);
    alBufferData(sample.buffer, formatOf(sample.channels), pcm.data(), ALsizei(pcm.size() * 2), sample.rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &sample.buffer);
        return fail(AudioError::Mem), 0;
    }
    sample.loop = (flags & kFlagLoop) != 0;
    sample.info.freq = uint32_t(sample.rate);
    sample.info.flags = flags;
    sample.info.length = uint32_t(pcm.size() * 2);
    sample.info.max = uint32_t(maxPlaybacks);
    sample.info.chans = uint32_t(sample.channels);
    uint32_t handle = state->samples.add(std::move(sample));
    if (handle == 0) {
        return fail(AudioError::Mem), 0;
    }
    lastError = AudioError::Ok;
    return handle;
}

bool AudioSystem::sampleGetInfo(uint32_t handle, AudioSampleInfo& info)
{
    SampleData* sample = state->samples.find(handle);
    if (sample == nullptr) {
        return fail(AudioError::Handle);
    }
    info = sample->info;
    lastError = AudioError::Ok;
    return true;
}

uint32_t AudioSystem::sampleGetChannel(uint32_t handle)
{
    SampleData* sample = state->samples.find(handle);
    if (sample == nullptr) {
        return fail(AudioError::Handle), 0;
    }
    state->reapSample(*sample);
    if (sample->channelHandles.size() >= sample->info.max) {
        if ((sample->info.flags & kFlagOverridePosition) == 0) {
            return fail(AudioError::NoChannel), 0;
        }
        // Full: the playback furthest along makes room.
        auto furthest = std::max_element(sample->channelHandles.begin(), sample->channelHandles.end(),
            [&](uint32_t a, uint32_t b) {
                return sourceFrameOffset(state->channels.find(a)->voice.source) <
                       sourceFrameOffset(state->channels.find(b)->voice.source);
            });
        state->freeChannel(*furthest);
    }
    ALuint source = state->takeSource();
    if (source == 0) {
        return fail(AudioError::NoChannel), 0;
    }
    ChannelData channel;
    channel.sample = handle;
    channel.voice.source = source;
    channel.voice.channels = sample->channels;
    channel.voice.rate = sample->rate;
    channel.voice.frequency = float(sample->rate);
    alSourcei(source, AL_BUFFER, ALint(sample->buffer));
    alSourcei(source, AL_LOOPING, sample->loop ? AL_TRUE : AL_FALSE);
    state->applyAll(channel.voice);
    uint32_t channelHandle = state->channels.add(std::move(channel));
    if (channelHandle == 0) {
        state->giveBackSource(source);
        return fail(AudioError::NoChannel), 0;
    }
    sample->channelHandles.push_back(channelHandle);
    lastError = AudioError::Ok;
    return channelHandle;
}

int AudioSystem::sampleGetChannels(uint32_t handle)
{
    SampleData* sample = state->samples.find(handle);
    if (sample == nullptr) {
        return fail(AudioError::Handle), -1;
    }
    state->reapSample(*sample);
    lastError = AudioError::Ok;
    return int(sample->channelHandles.size());
}

bool AudioSystem::sampleFree(uint32_t handle)
{
    SampleData* sample = state->samples.find(handle);
    if (sample == nullptr) {
        return fail(AudioError::Handle);
    }
    for (uint32_t channel : std::vector<uint32_t>(sample->channelHandles)) {
        state->freeChannel(channel);
    }
    alDeleteBuffers(1, &sample->buffer);
    state->samples.remove(handle);
    lastError = AudioError::Ok;
    return true;
}

uint32_t AudioSystem::streamCreate(const void* data, size_t size, uint32_t flags)
{
    if (!isInitialised()) {
        return fail(AudioError::Init), 0;
    }
    StreamData stream;
    stream.decoder = std::make_unique<OggDecoder>();
    if (!stream.decoder->open(static_cast<const uint8_t*>(data), size)) {
        return fail(AudioError::FileForm), 0;
    }
    stream.voice.source = state->takeSource();
    if (stream.voice.source == 0) {
        return fail(AudioError::NoChannel), 0;
    }
    stream.voice.channels = stream.decoder->channels();
    stream.voice.rate = stream.decoder->rate();
    stream.voice.frequency = float(stream.voice.rate);
    stream.voice.category = AudioCategory::Streams;
    stream.loop = (flags & kFlagLoop) != 0;
    alGenBuffers(kStreamBuffers, stream.buffers.data());
    stream.idle.assign(stream.buffers.begin(), stream.buffers.end());
    state->applyAll(stream.voice);
    ALuint source = stream.voice.source;
    std::array<ALuint, kStreamBuffers> buffers = stream.buffers;
    uint32_t handle = state->streams.add(std::move(stream));
    if (handle == 0) {
        state->giveBackSource(source);
        alDeleteBuffers(kStreamBuffers, buffers.data());
        return fail(AudioError::Mem), 0;
    }
    lastError = AudioError::Ok;
    return handle;
}

bool AudioSystem::streamFree(uint32_t handle)
{
    StreamData* stream = state->streams.find(handle);
    if (stream == nullptr) {
        return fail(AudioError::Handle);
    }
    state->giveBackSource(stream->voice.source);
    alDeleteBuffers(kStreamBuffers, stream->buffers.data());
    state->streams.remove(handle);
    lastError = AudioError::Ok;
    return true;
}

bool AudioSystem::channelPlay(uint32_t handle, bool restart)
{
    if (ChannelData* channel = state->channels.find(handle)) {
        ALint current = sourceState(channel->voice.source);
        if (current == AL_PLAYING && !restart) {
            return lastError = AudioError::Ok, true;
        }
        if (restart) {
            alSourceRewind(channel->voice.source);
        }
        alSourcePlay(channel->voice.source);
        return lastError = AudioError::Ok, true;
    }
    StreamData* stream = state->streams.find(handle);
    if (stream == nullptr) {
        return fail(AudioError::Handle);
    }
    if (restart) {
        state->repositionStream(*stream, 0);
    } else if (stream->wanted && sourceState(stream->voice.source) == AL_PLAYING) {
        return lastError = AudioError::Ok, true;
    }
    stream->wanted = true;
    state->pumpStream(*stream);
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
    if (ChannelData* channel = state->channels.find(handle)) {
        lastError = AudioError::Ok;
        ALint current = sourceState(channel->voice.source);
        return current == AL_PLAYING ? ChannelState::Playing
             : current == AL_PAUSED  ? ChannelState::Paused
                                     : ChannelState::Stopped;
    }
    StreamData* stream = state->streams.find(handle);
    if (stream == nullptr) {
        fail(AudioError::Handle);
        return ChannelState::Stopped;
    }
    lastError = AudioError::Ok;
    if (!stream->wanted) {
        return ChannelState::Stopped;
    }
    return sourceState(stream->voice.source) == AL_PLAYING ? ChannelState::Playing : ChannelState::Stalled;
}

bool AudioSystem::channelSetAttribute(uint32_t handle, AudioAttribute attribute, float value)
{
    Voice* voice = state->voiceOf(handle);
    if (voice == nullptr) {
        return fail(AudioError::Handle);
    }
    if (attribute == AudioAttribute::Frequency && value <= 0) {
        value = float(voice->rate);
    }
    if (attribute == AudioAttribute::Pan) {
        value = std::clamp(value, -1.0f, 1.0f);
    }
    voice->slide(attribute).active = false;
    voice->attribute(attribute) = value;
    state->apply(*voice, attribute);
    lastError = AudioError::Ok;
    return true;
}

bool AudioSystem::channelGetAttribute(uint32_t handle, AudioAttribute attribute, float& value)
{
    Voice* voice = state->voiceOf(handle);
    if (voice == nullptr) {
        return fail(AudioError::Handle);
    }
    value = voice->attribute(attribute);
    lastError = AudioError::Ok;
    return true;
}

bool AudioSystem::channelSlideAttribute(uint32_t handle, AudioAttribute attribute, float value, uint32_t milliseconds)
{
    Voice* voice = state->voiceOf(handle);
    if (voice == nullptr) {
        return fail(AudioError::Handle);
    }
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
    double start = state->slideTime(state->now(clock), paused);
    voice->slide(attribute) = Slide{true, voice->attribute(attribute), value, start, milliseconds / 1000.0};
    lastError = AudioError::Ok;
    return true;
}

bool AudioSystem::channelIsSliding(uint32_t handle, AudioAttribute attribute)
{
    Voice* voice = state->voiceOf(handle);
    return voice != nullptr && voice->slide(attribute).active;
}

int64_t AudioSystem::channelGetLength(uint32_t handle)
{
    if (ChannelData* channel = state->channels.find(handle)) {
        lastError = AudioError::Ok;
        return state->samples.find(channel->sample)->info.length;
    }
    StreamData* stream = state->streams.find(handle);
    if (stream == nullptr) {
        return fail(AudioError::Handle), -1;
    }
    lastError = AudioError::Ok;
    return stream->decoder->totalFrames() * stream->voice.channels * 2;
}

int64_t AudioSystem::channelGetPosition(uint32_t handle)
{
    if (ChannelData* channel = state->channels.find(handle)) {
        lastError = AudioError::Ok;
        return sourceFrameOffset(channel->voice.source) * channel->voice.channels * 2;
    }
    StreamData* stream = state->streams.find(handle);
    if (stream == nullptr) {
        return fail(AudioError::Handle), -1;
    }
    lastError = AudioError::Ok;
    return state->streamFramePosition(*stream) * stream->voice.channels * 2;
}

bool AudioSystem::channelSetPosition(uint32_t handle, int64_t bytes)
{
    Voice* voice = state->voiceOf(handle);
    if (voice == nullptr) {
        return fail(AudioError::Handle);
    }
    int64_t frame = bytes / (voice->channels * 2);
    int64_t length = channelGetLength(handle) / (voice->channels * 2);
    if (frame < 0 || frame > length) {
        return fail(AudioError::Position);
    }
    if (StreamData* stream = state->streams.find(handle)) {
        state->repositionStream(*stream, frame);
        state->pumpStream(*stream);
    } else {
        alSourcei(voice->source, AL_SAMPLE_OFFSET, ALint(frame));
    }
    lastError = AudioError::Ok;
    return true;
}
