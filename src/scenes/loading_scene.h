#pragma once

// The loading scene (build index 0): the download manager with its popup, its two buttons and
// its two screens. It runs the update check as it starts and ends by loading the game scene.
// Headless callers answer the popup as a user would, through the buttons' onClick
// (DownloadManager::Instance()->toDownloadButton or skipDownloadButton) once the popup shows.

// Builds the scene under the current scene root (a SceneManager builder).
void BuildLoadingScene();
