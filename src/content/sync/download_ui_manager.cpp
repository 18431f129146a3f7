#include "content/sync/download_ui_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/image.h"
#include "platform/gfx/text.h"
#include "platform/view_object.h"

namespace {

// Bytes of the UTF-8 sequence that starts with `lead` (1 for a stray continuation byte).
size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The first "@n" becomes the option letter of n (0..3 -> A..D); any other n is just removed.
std::string ReplaceOptionMark(std::string content) {
    size_t at = content.find('@');
    if (at == std::string::npos) return content;
    std::string letter;
    size_t length = 1;
    if (at + 1 < content.size()) {
        char next = content[at + 1];
        if (next >= '0' && next <= '3') letter = std::string(1, static_cast<char>('A' + (next - '0')));
        length += std::min(Utf8Length(static_cast<unsigned char>(next)), content.size() - at - 1);
    }
    // Built anew rather than replaced in place, which GCC 12's -Wrestrict misreads when optimising.
    std::string out = content.substr(0, at);
    out.append(letter).append(content, at + length);
    return out;
}

void SetFill(const Ref<Image>& image, float fill) {
    if (image) image->fillAmount = fill;
}

void SetText(const Ref<Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

void SetShown(const Ref<ViewObject>& object, bool state) {
    if (object) object->SetActive(state);
}

}  // namespace

void DownloadUIManager::SetScreen(int screen) {
    SetLoadScreen(screen == 0);
    SetDownloadScreen(screen == 1);
}

void DownloadUIManager::SetLoadScreen(bool state) { SetShown(loadScreen, state); }

void DownloadUIManager::SetLoadProgress(float progress) { SetFill(loadingProgressbar, progress / 0.9f); }

void DownloadUIManager::SetDownloadScreen(bool state) {
    if (state) {
        SetDownloadLabel({}, {}, {});
        SetDownloadProgress(0, 0, 1);
    }
    SetShown(downloadScreen, state);
}

void DownloadUIManager::SetDownloadLabel(const std::string& minigame, const std::string& questionId,
                                         const std::string& content) {
    SetText(downloadLabelText, DownloadLabel(minigame, questionId, content));
}

void DownloadUIManager::SetDownloadProgress(float fileProgress, int currentFile, int totalFiles) {
    SetFill(fileProgressBar, fileProgress);
    SetText(fileProgressText, std::to_string(currentFile) + "/" + std::to_string(totalFiles));
    float ratio = DownloadRatio(currentFile, totalFiles);
    SetFill(downloadProgressBar, ratio);
    SetText(downloadProgressText, DownloadPercent(ratio));
}

std::string DownloadUIManager::DownloadLabel(const std::string& minigame, const std::string& questionId,
                                             const std::string& content) {
    std::string label = "Download:";
    if (!minigame.empty()) label += " " + minigame;
    if (!questionId.empty()) label += " - " + questionId;
    if (!content.empty()) label.append(" -> ").append(ReplaceOptionMark(content));
    return label;
}

float DownloadUIManager::DownloadRatio(int currentFile, int totalFiles) {
    // Over zero files the real division gives infinity (full) or, for 0/0, no number at all,
    // which would show "nan%": nothing done of nothing counts as empty.
    if (totalFiles == 0) return currentFile > 0 ? 1.0f : 0.0f;
    return std::clamp(static_cast<float>(currentFile) / static_cast<float>(totalFiles), 0.0f, 1.0f);
}

std::string DownloadUIManager::DownloadPercent(float ratio) {
    // Tenths rounded half away from zero, written by hand so no locale can turn the dot into a comma.
    float percent = ratio * 100.0f;
    long long tenths = std::llround(static_cast<double>(percent) * 10.0);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
}
