#pragma once

// Loads the pictures and sounds that content records name by path. A path names a downloaded
// file (server-relative, under the persistent data folder) or a packaged one (an authoring path
// with a "Resources" folder): the downloaded file wins, the packaged resource is the fallback.
// Pictures load at once on the calling frame; sounds go through one queue, one file at a time,
// in request order, as routines on the application object.

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/routine.h"

class AudioClip;
class AudioClipTransfer;
class AudioSource;
class Image;

class LoadingFile {
public:
    // Handlers of a loading routine.
    using FileRequest = std::function<std::shared_ptr<AudioClip>(const AudioClipTransfer&)>;  // the clip made
    using FileLoading = std::function<void(float)>;                                           // progress 0..1
    using FileUploaded = std::function<void(std::shared_ptr<AudioClip>)>;                     // null: not a clip
    using FileError = std::function<void(const std::string&)>;

    // Shows the picture of `path` in `view`: the downloaded file, else the packaged texture.
    // With `setNativeSize` the view is scaled by the fit rule. False (view unchanged) when
    // nothing was found; true once a downloaded file was read, even if it did not decode.
    static bool LoadingImage(Image* view, const std::string& path, bool setNativeSize);
    // The same from the packaged resources only.
    static bool LoadingImageLocal(Image* view, const std::string& path, bool setNativeSize);
    // Scales `view` so the texture keeps its shape and its relatively larger side exactly fills
    // the view's rectangle: a 200 x 100 texture in a 100 x 100 view gets the scale (1, 0.5, 0.5).
    static void FitToRect(Image* view);

    // Queues loading `path` into `source` (which joins the effects volume); `callback` gets the
    // progress at the end. False for an empty path.
    static bool LoadindSound(AudioSource* source, const std::string& path, FileLoading callback);
    // Queues loading `path` and hands the clip to `callback`. An empty path or an MP3 file is
    // refused: `callback` gets no clip at once and the result is false. A failed load never calls
    // `callback` (the console says why).
    static bool LoadindSound(const std::string& path, std::function<void(std::shared_ptr<AudioClip>)> callback);

    // The loading routine for one file: a transfer of the downloaded file, else the packaged
    // resource; either way it moves the queue on at its end.
    static Routine LoadingBehaviour(std::string path, FileRequest request, FileUploaded uploaded, FileLoading callback,
                                    FileError error);
    // Starts the queue's first routine when it is the only one and nothing runs.
    static void InvokeLoadingQueue();
    // Drops the ended first routine and starts the next, if any.
    static void UpdateLoadingQueue();

    // Routines queued, the running one included.
    static size_t queuedCount();
    static bool loadingFile();

private:
    static void StartFront();
};
