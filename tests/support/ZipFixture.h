// ZIP archives made inside a test with libzip: entries are added one by one and the archive is
// written when Write() is called.
#pragma once

#include <zip.h>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <sys/stat.h>

namespace pageloom {

class ZipFixture {
public:
    explicit ZipFixture(const std::string& path) : path_(path) {
        int error = 0;
        archive_ = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        EXPECT_NE(archive_, nullptr) << "libzip error " << error;
    }
    ~ZipFixture() {
        if (archive_)
            zip_discard(archive_);
    }
    ZipFixture(const ZipFixture&) = delete;
    ZipFixture& operator=(const ZipFixture&) = delete;

    // A file entry; `encoding` says how the name is stored: ZIP_FL_ENC_UTF_8 sets the UTF-8
    // flag, ZIP_FL_ENC_CP437 stores the bytes as they are without it (as Chinese Windows does).
    ZipFixture& File(const std::string& name, const std::string& bytes,
                     zip_flags_t encoding = ZIP_FL_ENC_GUESS) {
        Add(name, bytes, encoding);
        return *this;
    }
    ZipFixture& Folder(const std::string& name) {
        EXPECT_GE(zip_dir_add(archive_, name.c_str(), ZIP_FL_ENC_GUESS), 0) << name;
        return *this;
    }
    ZipFixture& Encrypted(const std::string& name, const std::string& bytes, const char* password) {
        const zip_int64_t index = Add(name, bytes, ZIP_FL_ENC_GUESS);
        EXPECT_EQ(zip_file_set_encryption(archive_, index, ZIP_EM_AES_256, password), 0);
        return *this;
    }
    // A symbolic link entry pointing at `target`, as zip -y stores one.
    ZipFixture& Link(const std::string& name, const std::string& target) {
        const zip_int64_t index = Add(name, target, ZIP_FL_ENC_GUESS);
        EXPECT_EQ(zip_file_set_external_attributes(archive_, index, 0, ZIP_OPSYS_UNIX,
                                                   (S_IFLNK | 0777u) << 16),
                  0);
        return *this;
    }

    // Writes the archive and returns its path.
    std::string Write() {
        EXPECT_EQ(zip_close(archive_), 0) << zip_strerror(archive_);
        archive_ = nullptr;
        return path_;
    }

private:
    zip_int64_t Add(const std::string& name, const std::string& bytes, zip_flags_t encoding) {
        const std::string& kept = data_.emplace_back(bytes);
        zip_source_t* source = zip_source_buffer(archive_, kept.data(), kept.size(), 0);
        const zip_int64_t index = zip_file_add(archive_, name.c_str(), source, encoding);
        EXPECT_GE(index, 0) << name << ": " << zip_strerror(archive_);
        return index;
    }

    std::string path_;
    zip_t* archive_ = nullptr;
    std::deque<std::string> data_; // what the entries read from until Write()
};

} // namespace pageloom
