#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <variant>

// The settings store: integers, floats and texts by key. Changes live in memory until Save(),
// which writes all of them in one SQLite transaction, so a crash keeps the previous state whole.
// Reading a key as another kind than it was stored as gives the default.
// Every operation may be called from any thread; a background store (SetStringInBackground) makes
// its text and commits on a worker, and reading or changing that key waits for it.
class Prefs {
public:
    // Opens the store file (created when missing). A file that is not a database is moved aside,
    // kept, and the store starts empty. A store or data folder that cannot be written is told
    // once ("settings will not be kept: ..."); the settings then live in memory only, and Save
    // fails quietly. Returns false only when no store could be opened at all.
    static bool Open(const std::string& path);
    // Saves and closes.
    static void Close();
    static bool IsOpen();
    // False while the settings live in memory only: the store could not be opened for writing,
    // or the last save failed.
    static bool IsKept();
    static const std::string& Path();

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes every change since the last Save in one transaction. False on failure, told once
    // ("settings will not be kept: ...") until a save succeeds again.
    static bool Save();

    // Makes the text of `key` with `make` (given the key's text as it is then) on a worker thread,
    // stores it and saves, off the caller's thread. A newer call for the same key replaces one
    // that has not begun, so a burst of stores costs one. Reading or changing the key meanwhile
    // waits until its store has landed; `make` may use other keys.
    using MakeText = std::function<std::string(std::string current)>;
    static void SetStringInBackground(const std::string& key, MakeText make);
    // A background store is waiting or running.
    static bool IsSavingInBackground();
    // Waits until every background store has landed (Close does too).
    static void Flush();

    // Test hook: called after each row written inside Save's transaction.
    static void SetRowHookForTests(std::function<void(int)> hook);

private:
    using Value = std::variant<int, float, std::string>;
    static Prefs& S();
    ~Prefs();
    void Load();
    void Reset();
    // Waits (with `lock` on mutex_ held) until no background store of `key` is pending or running.
    void WaitForKey(std::unique_lock<std::mutex>& lock, const std::string& key);
    void RunBackground();
    bool SaveLocked();

    std::mutex mutex_;      // the values and the background queue
    std::mutex saveMutex_;  // one transaction at a time, in order
    std::condition_variable backgroundDone_;
    std::map<std::string, MakeText> pending_;
    std::set<std::string> running_;
    bool workerRunning_ = false;
    // Tells once why changes will not reach the file.
    void NotKept(const std::string& why);

    struct sqlite3* db_ = nullptr;
    std::string path_;
    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;
    bool clearAll_ = false;
    std::atomic<bool> notKeptReported_ = false;  // saves run on workers too
    std::function<void(int)> rowHook_;
};
