#pragma once

// The two screens of the loading scene: the load screen (one bar for the scene load) and the
// download screen (the current file's bar, "done/total", the overall bar, its percentage and a
// label naming what is being fetched). Every widget is a scene setting and may be absent.

#include <string>

#include "platform/component.h"
#include "platform/object.h"

class Image;
class Text;
class ViewObject;

class DownloadUIManager : public Component {
public:
    // Scene settings.
    Ref<ViewObject> loadScreen;
    Ref<Image> loadingProgressbar;  // fill: the scene load
    Ref<ViewObject> downloadScreen;
    Ref<Image> fileProgressBar;      // fill: the current file
    Ref<Text> fileProgressText;      // "3/15"
    Ref<Image> downloadProgressBar;  // fill: files done over total
    Ref<Text> downloadProgressText;  // "20.0%"
    Ref<Text> downloadLabelText;     // "Download: Quiz - 17 -> Answer C Sound PT"

    // 0 shows the load screen, 1 the download screen (hiding the other); anything else hides both.
    void SetScreen(int screen);
    void SetLoadScreen(bool state);
    // The load bar's fill is `progress` / 0.9 within 0..1: a scene load reports 0.9 when ready.
    void SetLoadProgress(float progress);
    // Showing resets the label and the progress (0 of 1 files) first.
    void SetDownloadScreen(bool state);
    // Empty arguments leave their part out; see DownloadLabel.
    void SetDownloadLabel(const std::string& minigame, const std::string& questionId, const std::string& content);
    // The download's progress report: fraction of the current file (0..1), files done, files in all.
    void SetDownloadProgress(float fileProgress, int currentFile, int totalFiles);

    // "Download:" + " <minigame>" + " - <questionId>" + " -> <content>", each part only when its
    // argument is not empty; in `content` the first "@n" becomes the option letter ("@2" -> "C").
    static std::string DownloadLabel(const std::string& minigame, const std::string& questionId,
                                     const std::string& content);
    // Files done over total within 0..1; 0 of 0 files is 0.
    static float DownloadRatio(int currentFile, int totalFiles);
    // The ratio as a percentage with one decimal and always a dot: "33.3%", "100.0%".
    static std::string DownloadPercent(float ratio);
};
