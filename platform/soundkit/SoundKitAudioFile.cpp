/*
 * Turns audio files held in memory into 16-bit samples and samples into a WAV file, with
 * libsndfile doing the format work. The library reaches the bytes through five callbacks that
 * share one memory record, passed as the user pointer, which tracks the position and size.
 * Decoding checks format, rate, channels and length before it allocates room for samples. Both
 * directions return an empty string on success and a reason otherwise.
 */
#include "soundkit/SoundKitAudioFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace
{
// A file in memory as libsndfile's virtual I/O sees it; writes grow the vector.
struct SoundKitAudioFileMemory
{
    // Exactly one of the two pointers is set, and a null writeBytes is what marks the record as
    // read-only.
    u8 const* readBytes = nullptr;
    std::vector<u8>* writeBytes = nullptr;
    sf_count_t size = 0;
    sf_count_t position = 0;
};

sf_count_t soundKitAudioFileLength(void* user)
{
    return static_cast<SoundKitAudioFileMemory*>(user)->size;
}

sf_count_t soundKitAudioFileSeek(sf_count_t offset, int whence, void* user)
{
    auto& memory = *static_cast<SoundKitAudioFileMemory*>(user);
    sf_count_t base = whence == SEEK_CUR ? memory.position : whence == SEEK_END ? memory.size : 0;
    sf_count_t target = base + offset;
    // A reader may stop at the end but not beyond it, while a writer may go past it. With a size
    // of 100, SEEK_END and -20 lead to 80.
    if (target < 0 || (memory.writeBytes == nullptr && target > memory.size))
        return -1;
    memory.position = target;
    return target;
}

sf_count_t soundKitAudioFileRead(void* out, sf_count_t count, void* user)
{
    auto& memory = *static_cast<SoundKitAudioFileMemory*>(user);
    u8 const* source = memory.readBytes != nullptr ? memory.readBytes : memory.writeBytes->data();
    // The lower bound matters after a seek past the end, where the difference is negative. With
    // 100 bytes, position 90 and a count of 32, 10 bytes are taken.
    sf_count_t taken = std::clamp<sf_count_t>(memory.size - memory.position, 0, count);
    if (taken > 0)
        std::memcpy(out, source + memory.position, size_t(taken));
    memory.position += taken;
    return taken;
}

sf_count_t soundKitAudioFileWrite(void const* in, sf_count_t count, void* user)
{
    auto& memory = *static_cast<SoundKitAudioFileMemory*>(user);
    if (memory.writeBytes == nullptr)
        return 0;
    sf_count_t end = memory.position + count;
    // The vector grows only when the write passes its end; a gap left by a seek is filled with
    // zeros.
    if (size_t(end) > memory.writeBytes->size())
        memory.writeBytes->resize(size_t(end));
    std::memcpy(memory.writeBytes->data() + memory.position, in, size_t(count));
    memory.position = end;
    // Going back to rewrite a header must not shrink the file: 44 bytes written at 0 in a file of
    // 1000 leave the size at 1000.
    memory.size = std::max(memory.size, end);
    return count;
}

sf_count_t soundKitAudioFileTell(void* user)
{
    return static_cast<SoundKitAudioFileMemory*>(user)->position;
}

// The order of the callbacks is fixed by SF_VIRTUAL_IO: length, seek, read, write, tell.
SF_VIRTUAL_IO soundKitAudioFileIO{soundKitAudioFileLength, soundKitAudioFileSeek, soundKitAudioFileRead,
                                  soundKitAudioFileWrite, soundKitAudioFileTell};
} // namespace

std::string SoundKitAudioFile::decode(u8 const* bytes, u64 size, SoundKitPCM& pcm)
{
    // Without bytes the reader would take the file for one being written.
    if (bytes == nullptr || size == 0)
        return "no audio data";
    SoundKitAudioFileMemory memory{bytes, nullptr, sf_count_t(size), 0};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&soundKitAudioFileIO, SFM_READ, &info, &memory);
    if (file == nullptr)
        return std::string("not an audio file: ") + sf_strerror(nullptr);
    std::string error;
    // The format word packs the container and the sample encoding, so each is masked out before
    // comparing.
    int major = info.format & SF_FORMAT_TYPEMASK;
    int minor = info.format & SF_FORMAT_SUBMASK;
    bool wav16 = major == SF_FORMAT_WAV && minor == SF_FORMAT_PCM_16;
    bool vorbis = major == SF_FORMAT_OGG && minor == SF_FORMAT_VORBIS;
    if (!wav16 && !vorbis)
        error = "neither 16-bit PCM WAV nor Ogg Vorbis";
    else if (info.samplerate < int(kMinRate) || info.samplerate > int(kMaxRate))
        error = "sample rate " + std::to_string(info.samplerate) + " outside 8000 to 48000";
    else if (info.channels < 1 || info.channels > kMaxChannels)
        error = std::to_string(info.channels) + " channels; a clip is mono or stereo";
    else if (info.frames <= 0 || u64(info.frames) > kMaxFrames)
        error = "length of " + std::to_string(info.frames) + " frames outside 1 to one minute";
    if (error.empty())
    {
        pcm.sampleRate = u32(info.samplerate);
        pcm.channels = u16(info.channels);
        // The checks above bound this allocation to 2,880,000 frames of two channels, or 5,760,000
        // samples. The limit counts frames, not time: it is 60 seconds at 48 kHz but 360 at 8 kHz.
        pcm.samples.assign(size_t(info.frames) * size_t(info.channels), 0);
        sf_count_t read = sf_readf_short(file, pcm.samples.data(), info.frames);
        if (read != info.frames)
            error = "the samples end early (" + std::to_string(read) + " of " + std::to_string(info.frames) +
                    " frames)";
    }
    sf_close(file);
    return error;
}

std::string SoundKitAudioFile::encodeWAV(SoundKitPCM const& pcm, std::vector<u8>& bytes)
{
    bytes.clear();
    SoundKitAudioFileMemory memory{nullptr, &bytes, 0, 0};
    SF_INFO info{};
    info.samplerate = int(pcm.sampleRate);
    info.channels = pcm.channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open_virtual(&soundKitAudioFileIO, SFM_WRITE, &info, &memory);
    if (file == nullptr)
        return std::string("cannot write a WAV file: ") + sf_strerror(nullptr);
    sf_count_t frames = sf_count_t(pcm.frames());
    sf_count_t written = sf_writef_short(file, pcm.samples.data(), frames);
    // Closing completes the file through the callbacks, so memory must still be alive and its size
    // is final only afterwards.
    sf_close(file);
    bytes.resize(size_t(memory.size));
    return written == frames ? std::string() : std::string("the WAV file was cut short");
}
