#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"

// A transfer of a "file://" address whose result is a clip, as a media loader waits on it:
// start it, poll isDone() once per frame, then read clip() or error(). The file is read in chunks
// and decoded on a worker thread; progress() rises to 1 when done, also after an error.
class AudioClipTransfer {
public:
    // `clipName` names the clip (the address when empty). Any other scheme than file:// fails.
    static std::shared_ptr<AudioClipTransfer> Get(const std::string& url, std::string clipName = {});

    bool isDone() const { return done_.load(std::memory_order_acquire); }
    float progress() const { return progress_.load(std::memory_order_acquire); }
    bool hasError() const { return isDone() && !error_.empty(); }
    std::string error() const { return isDone() ? error_ : std::string(); }
    std::shared_ptr<AudioClip> clip() const { return isDone() ? clip_ : nullptr; }
    const std::string& url() const { return url_; }

private:
    void Run(std::string path, std::string clipName);
    std::string url_;
    std::atomic<bool> done_{false};
    std::atomic<float> progress_{0};
    std::shared_ptr<AudioClip> clip_;
    std::string error_;
};
