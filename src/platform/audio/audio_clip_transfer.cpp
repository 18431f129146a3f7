#include "platform/audio/audio_clip_transfer.h"

#include <fstream>
#include <thread>
#include <vector>

namespace {
constexpr std::string_view kScheme = "file://";
constexpr size_t kChunk = 256 * 1024;
}  // namespace

std::shared_ptr<AudioClipTransfer> AudioClipTransfer::Get(const std::string& url, std::string clipName) {
    auto transfer = std::shared_ptr<AudioClipTransfer>(new AudioClipTransfer());
    transfer->url_ = url;
    if (clipName.empty()) clipName = url;
    if (url.rfind(kScheme, 0) != 0) {
        transfer->error_ = "unsupported address (only file:// is read here): " + url;
        transfer->progress_.store(1, std::memory_order_release);
        transfer->done_.store(true, std::memory_order_release);
        return transfer;
    }
    // The path is taken as written after the scheme, so a name with '%' or spaces still works.
    std::thread([transfer, path = url.substr(kScheme.size()), clipName = std::move(clipName)]() mutable {
        transfer->Run(std::move(path), std::move(clipName));
    }).detach();
    return transfer;
}

void AudioClipTransfer::Run(std::string path, std::string clipName) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<unsigned char> bytes;
    if (!in) {
        error_ = "cannot open " + path;
    } else {
        // The stream was opened at its end, so the position is the size; a failed query (-1)
        // counts as 0.
        auto size = static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0));
        in.seekg(0);
        bytes.resize(size);
        size_t done = 0;
        // Chunked, so that progress moves while a large file is read.
        while (done < size && in.read(reinterpret_cast<char*>(bytes.data() + done),
                                      static_cast<std::streamsize>(std::min(kChunk, size - done)))) {
            done += static_cast<size_t>(in.gcount());
            // Reading covers the first 0.9 and decoding the rest: half the file read shows 0.45.
            progress_.store(0.9f * static_cast<float>(done) / static_cast<float>(size), std::memory_order_release);
        }
        if (done < size) error_ = "cannot read " + path;
    }
    // An empty file passes the read loop untouched and gets its error from the decoder.
    if (error_.empty()) clip_ = AudioClip::FromBytes(std::move(clipName), bytes, &error_);
    if (!clip_ && error_.empty()) error_ = "cannot decode " + path;
    progress_.store(1, std::memory_order_release);
    done_.store(true, std::memory_order_release);
}
