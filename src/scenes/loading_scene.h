#pragma once

// The loading scene (build index 0): the download manager with its popup, its two buttons and
// its two screens. It runs the update check as it starts and ends by loading the game scene.
class DownloadManager;

// Builds the scene under the current scene root; returns its download manager.
DownloadManager* BuildLoadingScene();
