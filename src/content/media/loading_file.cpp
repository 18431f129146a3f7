/*
 * Shows pictures at once and runs sound loads one after another through a single process-wide
 * queue. A sound request becomes a suspended LoadingBehaviour routine at the back of the queue,
 * and InvokeLoadingQueue starts it when nothing else runs. StartFront hands the front routine to
 * the GameManager, and the routine's last step, UpdateLoadingQueue, removes its entry and starts
 * the next. The entry of a running load therefore stays in the queue until that load ends.
 */
#include "content/media/loading_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "audio/sound_manager.h"
#include "catalogue/game_manager.h"
#include "content/sync/storage_path.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_transfer.h"
#include "platform/audio/audio_source.h"
#include "platform/console.h"
#include "platform/gfx/image.h"
#include "platform/gfx/rect_transform.h"
#include "platform/gfx/texture.h"
#include "platform/resources.h"
#include "support/log_manager.h"

namespace {

// The sound queue. The front entry is the routine that runs (already handed to the scheduler);
// the others wait, unstarted, in request order.
struct LoadingQueue {
    std::deque<Routine> routines;
    RoutineHandle running;
    // Stays true from one load to the next and turns false when the queue runs empty, is dropped,
    // or its running load is found stopped.
    bool loadingFile = false;
};

LoadingQueue& Queue() {
    static LoadingQueue queue;
    return queue;
}

bool FileExists(const std::string& file) {
    // The error_code form makes a path that cannot be examined count as absent instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

// A path that leads out of the data folder never names a downloaded file.
bool DownloadedFileExists(const std::string& path, const std::string& file) {
    return storage_path::IsInsideResolved(path) && FileExists(file);
}

// Matches the extension in either case and anywhere in the path, so "A.MP3" and "a.mp3.wav" both
// count. The unsigned char parameter matters because tolower is undefined for negative values.
bool IsMp3(const std::string& path) {
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find(".mp3") != std::string::npos;
}

void SetTexture(Image* view, std::shared_ptr<Texture2D> texture, bool setNativeSize) {
    // The texture goes in before the fit, which reads its width and height from the view.
    view->texture = std::move(texture);
    if (setNativeSize) LoadingFile::FitToRect(view);
}

void SoundError(const std::string& error) { Console::Log("LoadingSound [Exception]: " + error); }

// A WAV clip from a finished file transfer, named after the record's path.
std::shared_ptr<AudioClip> ClipOfTransfer(const AudioClipTransfer& transfer) { return transfer.clip(); }

}  // namespace

bool LoadingFile::LoadingImage(Image* view, const std::string& path, bool setNativeSize) {
    if (!view || path.empty()) return false;
    std::string file = GameManager::GetExtenalAssetPath(path, false);
    bool exists = DownloadedFileExists(path, file);
    LogManager::PrintLog("Loading image from file [" + std::string(exists ? "True" : "False") + "]: " + file, true);
    // The fallback gets the path as the record wrote it, since the packaged lookup derives its own
    // name from it.
    if (!exists) return LoadingImageLocal(view, path, setNativeSize);

    // When the file cannot be read, the view still receives this 2 x 2 texture and the result is
    // true.
    auto texture = std::make_shared<Texture2D>(2, 2);
    if (auto bytes = Resources::ReadFile(file)) texture->LoadImage(*bytes, file);
    SetTexture(view, std::move(texture), setNativeSize);
    return true;
}

bool LoadingFile::LoadingImageLocal(Image* view, const std::string& path, bool setNativeSize) {
    if (!view) return false;
    std::string name = GameManager::GetInternalAssetPath(path, false);
    Console::Log("Path: " + path + "\nFullPath: " + name);
    auto texture = Texture2D::Load(name);
    if (!texture) return false;
    SetTexture(view, std::move(texture), setNativeSize);
    return true;
}

void LoadingFile::FitToRect(Image* view) {
    if (!view || !view->texture) return;
    Vec2 size = RectTransform::Of(view->viewObject())->size();
    // A rectangle without area has no scale that fits; leave the view as it is.
    if (size.x <= 0 || size.y <= 0) return;
    float rx = static_cast<float>(view->texture->width()) / size.x;
    float ry = static_cast<float>(view->texture->height()) / size.y;
    // The factor k below reduces to 1 / m, so the larger ratio becomes exactly 1. A 50 x 100
    // texture in a 200 x 200 view has ratios 0.25 and 0.5, hence k = 2 and the scale (0.5, 1, 2).
    float m = std::max(rx, ry);
    float k = 1 + (1 - m) / m;
    view->viewObject()->localScale = {rx * k, ry * k, k};
}

bool LoadingFile::LoadindSound(AudioSource* source, const std::string& path, FileLoading callback) {
    if (!source || path.empty()) return false;
    if (SoundManager* sounds = SoundManager::Instance()) sounds->AddDinamicSource(source);
    // The clip arrives frames later, so the handler keeps a Ref and tests it before use instead of
    // holding the raw pointer.
    Ref<AudioSource> target(source);
    auto uploaded = [target](std::shared_ptr<AudioClip> clip) {
        if (target) target->SetClip(std::move(clip));
    };
    Queue().routines.push_back(LoadingBehaviour(path, ClipOfTransfer, uploaded, std::move(callback), SoundError));
    InvokeLoadingQueue();
    return true;
}

bool LoadingFile::LoadindSound(const std::string& path, std::function<void(std::shared_ptr<AudioClip>)> callback) {
    if (path.empty() || IsMp3(path)) {
        if (callback) callback(nullptr);
        return false;
    }
    // The callback takes the clip handler's place and no progress handler is given. It can still
    // receive a null clip later, when the packaged resource exists but is not a sound.
    Queue().routines.push_back(LoadingBehaviour(path, ClipOfTransfer, std::move(callback), {}, SoundError));
    InvokeLoadingQueue();
    return true;
}

// The parameters are taken by value because the routine runs after the caller has returned, and
// references would then dangle. Whether a downloaded file exists is decided when the routine runs,
// so a file that arrives while the request waits is used.
Routine LoadingFile::LoadingBehaviour(std::string path, FileRequest request, FileUploaded uploaded,
                                      FileLoading callback, FileError error) {
    std::string file = GameManager::GetExtenalAssetPath(path, false);
    if (DownloadedFileExists(path, file)) {
        LogManager::PrintLog("Loading External Path:  " + file, false);
        auto transfer = AudioClipTransfer::Get("file://" + file, path);
        while (!transfer->isDone()) co_await NextFrame{};
        std::shared_ptr<AudioClip> loaded = request ? request(*transfer) : nullptr;
        co_await NextFrame{};
        if (transfer->hasError()) {
            if (error) error(transfer->error());
        } else if (uploaded) {
            uploaded(std::move(loaded));
        }
        // In this branch the progress is reported after a failed transfer too, whereas a missing
        // packaged resource reports an error alone.
        if (callback) callback(transfer->progress());
    } else {
        std::string name = GameManager::GetInternalAssetPath(path, false);
        LogManager::PrintLog("Loading resource: " + name, false);
        auto load = AudioClipRequest::LoadResource(name);
        while (!load->isDone()) co_await EndOfFrame{};
        if (!load->clip() && !Resources::Find(name)) {
            if (error) error("Dont loading local file: " + name);
        } else {
            // A resource that is there but is no sound hands over no clip.
            if (!load->clip()) Console::Warning(load->error());
            if (uploaded) uploaded(load->clip());
            if (callback) callback(1);
        }
    }
    // Both branches must reach this call, or the waiting requests stay put until a later request
    // notices the ended routine.
    UpdateLoadingQueue();
}

void LoadingFile::InvokeLoadingQueue() {
    auto& queue = Queue();
    // The host stopped the running routine before it could move the queue on (the application
    // object went away): drop it, or no sound would ever load again.
    if (queue.loadingFile && !queue.running.IsRunning()) {
        Console::Warning("LoadingSound: a sound load was stopped before its end");
        // Just the stopped load is dropped. The requests behind it survive, and clearing the flag
        // lets the check below start the next one.
        queue.routines.pop_front();
        queue.loadingFile = false;
    }
    if (!queue.loadingFile && !queue.routines.empty()) StartFront();
}

void LoadingFile::UpdateLoadingQueue() {
    auto& queue = Queue();
    if (!queue.routines.empty()) queue.routines.pop_front();
    if (queue.routines.empty()) {
        queue.loadingFile = false;
        queue.running = {};
        return;
    }
    StartFront();
}

// The queue must not be empty here, and both callers check that first. The front entry is moved
// from but left in place, so queuedCount still includes the running load.
void LoadingFile::StartFront() {
    auto& queue = Queue();
    queue.loadingFile = true;
    GameManager* host = GameManager::Instance();
    if (host) {
        queue.running = host->StartRoutine(std::move(queue.routines.front()));
        // An empty handle means the host did not take the routine, which is treated like having no
        // host.
        if (queue.running) return;
    }
    // Nothing to run the loads on: the waiting requests fail like a missing file, without a result.
    Console::Error("LoadingSound: no active application object to load sounds on; " +
                   std::to_string(queue.routines.size()) + " request(s) dropped");
    queue.routines.clear();
    queue.running = {};
    queue.loadingFile = false;
}

size_t LoadingFile::queuedCount() { return Queue().routines.size(); }

bool LoadingFile::loadingFile() { return Queue().loadingFile; }
