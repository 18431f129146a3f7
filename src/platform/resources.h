#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Packaged resources: files under the application data folder's Resources/, named by their path
// without extension ("image/cat" finds image/cat.png). An absent resource is an absent result.
class Resources {
public:
    // The file behind a name, trying the extensions in order (all files when none are given).
    static std::optional<std::string> Find(const std::string& name, const std::vector<std::string>& extensions = {});
    static std::optional<std::string> LoadText(const std::string& name,
                                               const std::vector<std::string>& extensions = {});
    static std::optional<std::vector<unsigned char>> LoadBytes(const std::string& name,
                                                               const std::vector<std::string>& extensions = {});

    // A load that runs off the frame loop; poll isDone once per frame.
    class Request {
    public:
        bool isDone() const;
        float progress() const { return isDone() ? 1.0f : 0.0f; }
        // The bytes once done; absent when there was no such resource.
        const std::optional<std::vector<unsigned char>>& bytes() const;
        std::optional<std::string> text() const;
        const std::string& name() const { return name_; }

    private:
        friend class Resources;
        struct Shared;
        std::shared_ptr<Shared> shared_;
        std::string name_;
    };
    static std::shared_ptr<Request> LoadAsync(const std::string& name, const std::vector<std::string>& extensions = {});

    // Reads a whole file; absent when it cannot be read.
    static std::optional<std::vector<unsigned char>> ReadFile(const std::string& path);
};
