#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

// The settings store: integers, floats and texts by key. Changes live in memory until Save(),
// which writes all of them in one SQLite transaction, so a crash keeps the previous state whole.
// Reading a key as another kind than it was stored as gives the default.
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

    // Test hook: called after each row written inside Save's transaction.
    static void SetRowHookForTests(std::function<void(int)> hook);

private:
    using Value = std::variant<int, float, std::string>;
    static Prefs& S();
    void Load();
    // Tells once why changes will not reach the file.
    void NotKept(const std::string& why);

    struct sqlite3* db_ = nullptr;
    std::string path_;
    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;
    bool clearAll_ = false;
    bool notKeptReported_ = false;
    std::function<void(int)> rowHook_;
};
