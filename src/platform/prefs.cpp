/*
 * Keeps key/value settings in a map in memory and copies them to a SQLite table on request. Open
 * reads the whole table into values_; the setters and DeleteKey touch only the map and note the
 * key in dirty_, and SaveLocked turns the noted keys into one transaction. Texts made in the
 * background go through the same map and the same save, on a single detached worker. saveMutex_
 * covers the database write, mutex_ the map and the queue; where both are needed saveMutex_ comes
 * first, so Save must not be called with mutex_ held.
 */
#include "platform/prefs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "platform/console.h"

namespace fs = std::filesystem;

Prefs& Prefs::S() {
    static Prefs p;
    return p;
}

namespace {
// Failures are told by the caller, once (`report` false), or here.
bool Exec(sqlite3* db, const char* sql, bool report = true) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
    if (report) Console::Error(std::string("Settings store: ") + (err ? err : "unknown error"));
    sqlite3_free(err);
    return false;
}

// `code` receives SQLite's primary result code of the failure.
sqlite3* OpenChecked(const std::string& path, std::string& error, int& code) {
    sqlite3* db = nullptr;
    // The mask drops the extended part of the code, so 267 (a special case of SQLITE_CORRUPT)
    // becomes 11, the value Open compares with. SQLite may open a write-protected file read-only
    // despite the flags, which is why Open asks for that separately.
    code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) & 0xFF;
    if (code != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "cannot open";
        // A failed open can still hand back a handle, which has to be closed; closing null does
        // nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // A file that is not a database only shows itself on the first read.
    const char* setup =
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);"
        "SELECT count(*) FROM prefs;";
    char* err = nullptr;
    if ((code = sqlite3_exec(db, setup, nullptr, nullptr, &err) & 0xFF) != SQLITE_OK) {
        error = err ? err : "unreadable";
        sqlite3_free(err);
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}
}  // namespace

// The detached worker uses this object's members, so they must outlive it. Nothing is saved here:
// changes since the last save reach the file only through Save or Close.
Prefs::~Prefs() {
    std::unique_lock lock(mutex_);
    backgroundDone_.wait(lock, [&] { return !workerRunning_; });
}

// Leaves the background queue alone, since Open flushes it beforehand. The row hook goes too, so a
// test has to set it after Open.
void Prefs::Reset() {
    values_.clear();
    dirty_.clear();
    clearAll_ = false;
    rowHook_ = nullptr;
    path_.clear();
    notKeptReported_ = false;
}

void Prefs::NotKept(const std::string& why) {
    // The exchange lets just one of several threads through to the warning. No lock is taken, so
    // this can be called with mutex_ held (Open) or without it (SaveLocked).
    if (notKeptReported_.exchange(true)) return;
    Console::Warning("settings will not be kept: " + why);
}

bool Prefs::Open(const std::string& path) {
    auto& s = S();
    if (s.db_) Close();
    // Has to come before the lock, because Flush takes mutex_ itself. Values set while no store
    // was open are dropped by the Reset below, not merged into the file.
    Flush();
    std::lock_guard lock(s.mutex_);
    s.Reset();
    s.path_ = path;
    std::error_code ec;
    const fs::path dir = fs::path(path).parent_path();
    // An error here is not told at once; opening the store then fails and gives the reason.
    if (!dir.empty()) fs::create_directories(dir, ec);
    std::string error;
    int code = SQLITE_OK;
    s.db_ = OpenChecked(path, error, code);
    // Only a file that is there but is no database is moved aside; a folder that cannot be
    // written, a locked or a read-only store keep their file as it is.
    if (!s.db_ && (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)) {
        auto stamp = std::chrono::system_clock::now().time_since_epoch() / std::chrono::seconds(1);
        std::string aside = path + ".unreadable-" + std::to_string(stamp);
        fs::rename(path, aside, ec);
        if (ec) {
            s.NotKept("the settings store " + path + " could not be read (" + error + ") nor moved aside (" +
                      ec.message() + ")");
            return false;
        }
        // SQLite finds these side files by the store's name, so ones left behind by the old file
        // would be applied to the new, empty one.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) fs::remove(path + suffix, ec);
        Console::Error("The settings store " + path + " could not be read (" + error + "); it was moved to " + aside +
                       " and the game starts with empty settings");
        s.db_ = OpenChecked(path, error, code);
    }
    if (!s.db_) {
        s.NotKept("the settings store " + path + " cannot be opened (" + error +
                  "); check that the data folder is writable");
        return false;
    }
    // Relies on mutex_ being held by Open. The folder is checked below as well as the file,
    // because SQLite creates its journal beside the store.
    s.Load();
    // A store that can be read but not written still gives its settings; changes stay in memory.
    if (sqlite3_db_readonly(s.db_, "main") == 1)
        s.NotKept("the settings store " + path + " is read-only");
    else if (access((dir.empty() ? fs::path(".") : dir).c_str(), W_OK) != 0)
        s.NotKept("the data folder " + (dir.empty() ? std::string(".") : dir.string()) + " is not writable (" +
                  std::strerror(errno) + ")");
    return true;
}

void Prefs::Load() {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
    // If the statement could not be prepared, st is null, the loop is skipped and the settings
    // stay empty.
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!keyText) continue;  // a damaged row; no key could ever read it
        // The byte count is taken after the text was fetched, so it is the length of that text,
        // and a zero byte inside a key does not cut it short.
        std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        // The kinds are the positions in the Value variant (0 int, 1 float, 2 text), as SaveLocked
        // writes them. Reordering the variant would misread existing files.
        switch (sqlite3_column_int(st, 1)) {
            case 0: values_[key] = sqlite3_column_int(st, 2); break;
            case 1: values_[key] = static_cast<float>(sqlite3_column_double(st, 2)); break;
            // Kind 2 and every other number read as text; a NULL value becomes an empty text.
            default: {
                auto text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
                int bytes = sqlite3_column_bytes(st, 2);
                values_[key] = std::string(text ? text : "", static_cast<size_t>(bytes));
            }
        }
    }
    sqlite3_finalize(st);
}

void Prefs::Close() {
    auto& s = S();
    // The worker saves through db_, so it must be finished before the handle is closed.
    Flush();
    if (!s.db_) return;
    Save();
    // Taken only after Save has returned, since Save locks the same non-recursive mutex. The
    // values stay in memory and can still be read after closing.
    std::lock_guard saving(s.saveMutex_);
    sqlite3_close(s.db_);
    s.db_ = nullptr;
}

bool Prefs::IsOpen() { return S().db_ != nullptr; }
bool Prefs::IsKept() { return !S().notKeptReported_; }
const std::string& Prefs::Path() { return S().path_; }

void Prefs::WaitForKey(std::unique_lock<std::mutex>& lock, const std::string& key) {
    // The worker moves a key from pending_ to running_ under one lock, so there is no gap in which
    // a waiter could slip through. A `make` that touches its own key would wait for itself
    // forever.
    backgroundDone_.wait(lock, [&] { return !pending_.contains(key) && !running_.contains(key); });
}

void Prefs::SetInt(const std::string& key, int value) {
    auto& s = S();
    std::unique_lock lock(s.mutex_);
    s.WaitForKey(lock, key);
    s.values_[key] = value;
    s.dirty_.insert(key);
}
void Prefs::SetFloat(const std::string& key, float value) {
    auto& s = S();
    std::unique_lock lock(s.mutex_);
    s.WaitForKey(lock, key);
    s.values_[key] = value;
    s.dirty_.insert(key);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    auto& s = S();
    std::unique_lock lock(s.mutex_);
    s.WaitForKey(lock, key);
    s.values_[key] = value;
    s.dirty_.insert(key);
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    auto& s = S();
    std::unique_lock lock(s.mutex_);
    s.WaitForKey(lock, key);
    auto it = s.values_.find(key);
    if (it == s.values_.end()) return defaultValue;
    auto v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}
float Prefs::GetFloat(const std::string& key, float defaultValue) {
    auto& s = S();
    std::unique_lock lock(s.mutex_);
    s.WaitForKey(lock, key);
    auto it = s.values_.find(key);
    if (it == s.values_.end()) return defaultValue;
    // Kinds are not converted: after SetInt("a", 3), GetFloat("a", 1.5f) gives 1.5, although
    // HasKey("a") is true.
    auto v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto& s = S();
    std::unique_lock lock(s.mutex_);
    s.WaitForKey(lock, key);
    auto it = s.values_.find(key);
    if (it == s.values_.end()) return defaultValue;
    auto v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}
bool Prefs::HasKey(const std::string& key) {
    auto& s = S();
    std::unique_lock lock(s.mutex_);
    s.WaitForKey(lock, key);
    return s.values_.count(key) > 0;
}
void Prefs::DeleteKey(const std::string& key) {
    auto& s = S();
    std::unique_lock lock(s.mutex_);
    s.WaitForKey(lock, key);
    s.values_.erase(key);
    // Marked although its value is gone: a dirty key without a value is what tells SaveLocked to
    // delete the row.
    s.dirty_.insert(key);
}
void Prefs::DeleteAll() {
    Flush();
    auto& s = S();
    std::lock_guard lock(s.mutex_);
    s.values_.clear();
    s.dirty_.clear();
    // Later changes are marked dirty as usual and written after the table is emptied, so DeleteAll
    // followed by SetInt("a", 1) leaves just the row "a".
    s.clearAll_ = true;
}

void Prefs::SetStringInBackground(const std::string& key, MakeText make) {
    auto& s = S();
    std::lock_guard lock(s.mutex_);
    // If a store of this key is already running, this one waits its turn and receives the text the
    // first one made.
    s.pending_[key] = std::move(make);
    // Tested under the lock with which the worker finds the queue empty and clears the flag, so a
    // queued job is never left without a worker.
    if (s.workerRunning_) return;
    s.workerRunning_ = true;
    // Detached, and gone when the queue is empty: Flush and Close wait for it.
    std::thread([&s] { s.RunBackground(); }).detach();
}

void Prefs::RunBackground() {
    std::unique_lock lock(mutex_);
    while (!pending_.empty()) {
        // Jobs run in key order, not in the order they were queued: with "b" and then "a" waiting,
        // "a" goes first.
        auto job = pending_.begin();
        std::string key = job->first;
        auto make = std::move(job->second);
        pending_.erase(job);
        running_.insert(key);
        // Stays empty when the key is missing or holds a number.
        std::string current;
        if (auto it = values_.find(key); it != values_.end())
            if (auto text = std::get_if<std::string>(&it->second)) current = *text;
        // `make` runs unlocked so that it can use other keys. It must not call Flush, DeleteAll,
        // Open or Close, which wait for this very worker.
        lock.unlock();
        std::string text = make(std::move(current));
        lock.lock();
        values_[key] = std::move(text);
        dirty_.insert(key);
        lock.unlock();
        // Commits every dirty key, not just this one. If it fails, the text stays in memory and is
        // marked for the next save.
        Save();
        lock.lock();
        running_.erase(key);
        backgroundDone_.notify_all();
    }
    workerRunning_ = false;
    // Notified with the lock still held, so the destructor cannot wake and destroy the condition
    // variable during the call.
    backgroundDone_.notify_all();
}

bool Prefs::IsSavingInBackground() {
    auto& s = S();
    std::lock_guard lock(s.mutex_);
    return s.workerRunning_;
}

void Prefs::Flush() {
    auto& s = S();
    std::unique_lock lock(s.mutex_);
    s.backgroundDone_.wait(lock, [&] { return !s.workerRunning_; });
}

void Prefs::SetRowHookForTests(std::function<void(int)> hook) { S().rowHook_ = std::move(hook); }

bool Prefs::Save() {
    auto& s = S();
    std::lock_guard saving(s.saveMutex_);
    return s.SaveLocked();
}

// The changes are taken under the values' lock and written without it, so readers on other
// threads never wait for the disk.
bool Prefs::SaveLocked() {
    // Expects saveMutex_ held and mutex_ free.
    if (!db_) return false;
    std::vector<std::pair<std::string, std::optional<Value>>> rows;
    bool clearAll;
    std::function<void(int)> hook;
    {
        std::lock_guard lock(mutex_);
        if (dirty_.empty() && !clearAll_) return true;
        for (auto& key : dirty_) {
            auto found = values_.find(key);
            rows.emplace_back(key, found == values_.end() ? std::nullopt : std::optional<Value>(found->second));
        }
        clearAll = clearAll_;
        // Cleared before writing, so a change made during the write marks its key anew and is not
        // lost.
        dirty_.clear();
        clearAll_ = false;
        hook = rowHook_;
    }
    auto restore = [&] {
        // Written again by the next save; a newer change of a key is already marked.
        std::lock_guard lock(mutex_);
        for (auto& row : rows) dirty_.insert(row.first);
        clearAll_ = clearAll_ || clearAll;
    };
    // IMMEDIATE asks for the write lock at the start, so a store locked by another connection
    // fails here, before any row is touched.
    if (!Exec(db_, "BEGIN IMMEDIATE", false)) {
        NotKept(std::string("the settings could not be saved to ") + path_ + " (" + sqlite3_errmsg(db_) + ")");
        restore();
        return false;
    }
    bool ok = !clearAll || Exec(db_, "DELETE FROM prefs", false);
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, ?, ?)", -1, &put, nullptr);
    sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr);
    int row = 0;
    for (auto it = rows.begin(); ok && it != rows.end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_stmt* st = value ? put : del;
        // A statement that has been stepped must be reset before it takes new values.
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (value) {
            const auto& v = *value;
            sqlite3_bind_int(st, 2, static_cast<int>(v.index()));
            if (auto i = std::get_if<int>(&v))
                sqlite3_bind_int(st, 3, *i);
            else if (auto f = std::get_if<float>(&v))
                sqlite3_bind_double(st, 3, *f);
            else {
                auto& t = std::get<std::string>(v);
                // SQLITE_STATIC spares a copy of the text; `rows` must therefore outlive both
                // statements.
                sqlite3_bind_text(st, 3, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
            }
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
        if (hook) hook(++row);
    }
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (ok && Exec(db_, "COMMIT", false)) {
        notKeptReported_ = false;  // a later failure is news again
        return true;
    }
    // The message is fetched before ROLLBACK, which would replace it with its own outcome.
    NotKept(std::string("the settings could not be saved to ") + path_ + " (" + sqlite3_errmsg(db_) + ")");
    Exec(db_, "ROLLBACK", false);
    restore();
    return false;
}
