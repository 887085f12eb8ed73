// The OSS client: a child process plays the samples on the sound device,
// fed through a socket pair of whole records. The child is a fork of the
// program that runs only the player loop and ends with _exit; no shell and
// no other program is run. Each request is one record, so two requests sent
// while a sample plays are both played, in order, and a player that died
// costs the program no SIGPIPE.
#include <fcntl.h>
#include <linux/soundcard.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "app/audioclient.h"

namespace tavro {

namespace {

struct Wave {
    int channels = 0;
    int rate = 0;
    std::vector<unsigned char> frames;  // unsigned 8-bit, as the device is set
};

std::uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24; }
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// A PCM WAV file of 8 or 16 bits, its frames made unsigned 8-bit.
Wave readWave(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        throw std::runtime_error(file + ": not a WAV file");
    Wave w;
    int bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = le32(b + at + 4);
        const std::size_t body = at + 8;
        if (size > bytes.size() - body) throw std::runtime_error(file + ": truncated WAV file");
        if (bytes.compare(at, 4, "fmt ") == 0 && size >= 16) {
            if (le16(b + body) != 1) throw std::runtime_error(file + ": not PCM");
            w.channels = le16(b + body + 2);
            w.rate = static_cast<int>(le32(b + body + 4));
            bits = le16(b + body + 14);
        } else if (bytes.compare(at, 4, "data") == 0) {
            if (bits == 8) {
                w.frames.assign(b + body, b + body + size);
            } else if (bits == 16) {
                for (std::size_t i = 0; i + 1 < size; i += 2)
                    w.frames.push_back(static_cast<unsigned char>((static_cast<std::int16_t>(le16(b + body + i)) >> 8) + 128));
            } else {
                throw std::runtime_error(file + ": unsupported sample size");
            }
        }
        at = body + size + (size & 1);
    }
    if (w.channels <= 0 || w.rate <= 0) throw std::runtime_error(file + ": no format");
    return w;
}

// The player in the child process.
class OSSAudioServer {
public:
    OSSAudioServer(std::string device, std::ostream* err) : device_(std::move(device)), err_(err) {}

    [[noreturn]] void mainLoop(int fd) {
        char buf[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) ::_exit(0);  // the program is gone
            // One read is one record: a request's three fields.
            std::vector<std::string> fields;
            std::string field;
            for (ssize_t i = 0; i < n && fields.size() < 3; ++i) {
                if (buf[i] == '\0') fields.push_back(std::exchange(field, {}));
                else field += buf[i];
            }
            if (fields.empty() || fields[0].empty()) ::_exit(0);
            if (fields[0] == "break") {
                looping_ = false;
                continue;
            }
            const int priority = fields.size() > 1 ? std::atoi(fields[1].c_str()) : 0;
            const int loop = fields.size() > 2 ? std::atoi(fields[2].c_str()) : 0;
            if (loop != 0) {
                looping_ = true;
                std::thread([this, file = fields[0], priority] { play(file, priority, true); }).detach();
            } else {
                play(fields[0], priority, false);
            }
        }
    }

private:
    void play(const std::string& file, int priority, bool loop) {
        try {
            const Wave w = readWave(file);
            const int dev = ::open(device_.c_str(), O_WRONLY | O_APPEND);
            if (dev < 0) throw std::runtime_error(device_ + ": " + std::strerror(errno));
            int format = AFMT_U8, channels = w.channels, rate = w.rate;
            // A device that is no sound card (a plain file) takes the frames as they are.
            ::ioctl(dev, SNDCTL_DSP_SETFMT, &format);
            ::ioctl(dev, SNDCTL_DSP_CHANNELS, &channels);
            ::ioctl(dev, SNDCTL_DSP_SPEED, &rate);
            do {
                for (std::size_t at = 0; at < w.frames.size();) {
                    const ssize_t n = ::write(dev, w.frames.data() + at, w.frames.size() - at);
                    if (n <= 0) break;
                    at += static_cast<std::size_t>(n);
                }
            } while (loop && looping_);
            if (loop) ::ioctl(dev, SNDCTL_DSP_RESET, nullptr);
            ::close(dev);
            priority_ = priority;
        } catch (const std::exception& e) {
            std::ostream& out = err_ ? *err_ : std::cerr;
            out << "Traceback: OSS play: " << e.what() << std::endl;
        }
    }

    std::string device_;
    std::ostream* err_;
    std::atomic<bool> looping_{false};
    std::atomic<int> priority_{-1};
};

class OSSAudioClient : public AudioClient {
public:
    OSSAudioClient(std::ostream* err, std::string device) : AudioClient(err), device_(std::move(device)) {
        if (!std::filesystem::exists(device_)) throw std::runtime_error("OSS interface not available");
    }
    ~OSSAudioClient() override { destroy(); }

    bool canPlaySound() const override { return true; }

    void startServer() override {
        int fds[2];
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds) != 0)
            throw std::runtime_error(std::string("OSS player channel: ") + std::strerror(errno));
        const pid_t pid = ::fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            throw std::runtime_error(std::string("OSS player: ") + std::strerror(errno));
        }
        if (pid == 0) {
            ::close(fds[1]);
            OSSAudioServer(device_, err_).mainLoop(fds[0]);
        }
        ::close(fds[0]);
        // The player ends when the channel closes: no child outlives the program.
        ::fcntl(fds[1], F_SETFD, FD_CLOEXEC);
        fd_ = fds[1];
        pid_ = pid;
        audiodev = true;
    }

protected:
    int _playSample(const std::string& filename, int priority, int loop, int) override {
        std::string record = filename;
        record += '\0';
        record += std::to_string(priority);
        record += '\0';
        record += std::to_string(loop);
        record += '\0';
        send(record);
        return 1;
    }
    void _stopSamples() override { send(std::string("break\0\0\0", 8)); }
    void _destroy() override {
        if (fd_ < 0) return;
        send(std::string("\0\0\0", 3));
        ::close(fd_);
        fd_ = -1;
        int status = 0;
        if (pid_ > 0) ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    void send(const std::string& record) {
        if (fd_ < 0) return;
        if (::send(fd_, record.data(), record.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(record.size()))
            throw std::runtime_error(std::string("OSS player: ") + std::strerror(errno));
    }

    std::string device_;
    int fd_ = -1;
    pid_t pid_ = -1;
};

}  // namespace

std::unique_ptr<AudioClient> createOSSAudioClient(std::ostream* err, const std::string& device) {
    return std::make_unique<OSSAudioClient>(err, device);
}

}  // namespace tavro
