/*
 * Moves whole files between the program and the browser page through embedded JavaScript. An offer
 * copies the bytes into a Blob and clicks a temporary download link. A request opens a file input
 * and returns at once; the page later calls one of two exported C functions, and both end in
 * `deliver`, which raises `file_chosen`. In other builds both operations just return false.
 */
#include "engine/services/file_transfer.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdint>

// The page's side: a download of the bytes, and a file picker whose choice comes back through
// quorvel_web_file_arrived (bytes) or quorvel_web_file_refused (a reason).
EM_JS(void, quorvel_web_offer_file, (const char* name, const std::uint8_t* data, int size), {
    const bytes = HEAPU8.slice(data, data + size);
    const url = URL.createObjectURL(new Blob([bytes], {
        type:
            'application/octet-stream'
    }));
    const link = document.createElement('a');
    link.href = url;
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(
        function() { URL.revokeObjectURL(url); }, 30000);
});

EM_JS(void, quorvel_web_request_file, (int limit), {
    const input = document.createElement('input');
    input.type = 'file';
    input.onchange = function() {
        const file = input.files && input.files[0];
        // An empty choice makes no call back, so `file_chosen` is not raised for it.
        if (!file) return;
        // The size is tested before the file is read, so one over the limit is not loaded into
        // memory.
        if (file.size > limit) {
            Module.ccall('quorvel_web_file_refused', null, ['string'], ['too large']);
            return;
        }
        file.arrayBuffer().then(
            function(buffer) {
                const bytes = new Uint8Array(buffer);
                // An empty file still asks for one byte. The buffer is freed straight after the
                // call, which is why the C side copies it.
                const at = Module._malloc(Math.max(1, bytes.length));
                HEAPU8.set(bytes, at);
                Module._quorvel_web_file_arrived(at, bytes.length);
                Module._free(at);
            },
            function() { Module.ccall('quorvel_web_file_refused', null, ['string'], ['unreadable']); });
    };
    input.click();
});

extern "C" EMSCRIPTEN_KEEPALIVE void quorvel_web_file_arrived(const char* data, int size) {
    // The explicit size keeps zero bytes inside the file. An empty file arrives with an empty
    // reason, which tells it from a refusal.
    engine::FileTransfer::get().deliver(std::string(data, static_cast<std::size_t>(size)), {});
}

extern "C" EMSCRIPTEN_KEEPALIVE void quorvel_web_file_refused(const char* why) {
    engine::FileTransfer::get().deliver({}, why);
}
#endif

namespace engine {

FileTransfer& FileTransfer::get() {
    static FileTransfer transfer;
    return transfer;
}

bool FileTransfer::available() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

bool FileTransfer::offer(const std::string& name, const std::string& bytes) {
#ifdef __EMSCRIPTEN__
    quorvel_web_offer_file(name.c_str(), reinterpret_cast<const std::uint8_t*>(bytes.data()),
                           static_cast<int>(bytes.size()));
    return true;
#else
    (void)name;
    (void)bytes;
    return false;
#endif
}

bool FileTransfer::request(std::size_t limit) {
#ifdef __EMSCRIPTEN__
    quorvel_web_request_file(static_cast<int>(limit));
    return true;
#else
    (void)limit;
    return false;
#endif
}

void FileTransfer::deliver(std::string bytes, std::string why) {
    file_chosen.emit(bytes, why);
}

}  // namespace engine
