/*
 * Decodes a JPEG held in memory to rows of RGB bytes and encodes such rows again, through libjpeg.
 * libjpeg's error_exit callback must not return, so both entry points arm a setjmp and a failure
 * jumps back to it. The landing branch destroys the libjpeg object, copies the message and
 * function name from ErrorState into JpegFailure and returns false. The callbacks find ErrorState
 * through info->err, which is therefore set before the object is created.
 */
#include "media/JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include "core/TextUtils.h"

namespace {

// A JPEG cannot pack more pixels than this per byte of file (even a flat image needs bits per block);
// a header that claims more is hostile, and is refused before its pixels are allocated.
constexpr uint64_t kMaxPixelsPerByte = 1024;

// The manager must stay the first member: callbacks receive just its address in info->err and cast
// that back to the whole struct.
struct ErrorState {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    const char16_t* function;
};

[[noreturn]] void fail(j_common_ptr info, const char16_t* function)
{
    auto* state = reinterpret_cast<ErrorState*>(info->err);
    state->function = function;
    // longjmp runs no destructors, so no function between the setjmp and this call may hold a
    // local object that owns memory.
    std::longjmp(state->jump, 1);
}

void my_error_exit(j_common_ptr info)
{
    auto* state = reinterpret_cast<ErrorState*>(info->err);
    // format_message expands the pending error into text; it needs a buffer of JMSG_LENGTH_MAX
    // bytes, the size of message.
    info->err->format_message(info, state->message);
    fail(info, u"my_error_exit");
}

void initErrors(ErrorState& state)
{
    // This fills in the default handlers, whose error_exit ends the process, so the override has
    // to come after it.
    jpeg_std_error(&state.manager);
    state.manager.error_exit = my_error_exit;
    state.message[0] = '\0';
    state.function = u"";
}

void setFailure(const ErrorState& state, JpegFailure& failure)
{
    failure.message = utf8ToWide(state.message);
    failure.function = state.function;
}

void doNothing(j_decompress_ptr) {}

// The whole file is in the buffer: asking for more means it was cut off.
boolean kb_fill_input_buffer(j_decompress_ptr info)
{
    auto* state = reinterpret_cast<ErrorState*>(info->err);
    std::snprintf(state->message, sizeof state->message, "Should not ever be called.");
    fail(reinterpret_cast<j_common_ptr>(info), u"kb_fill_input_buffer");
}

// A count beyond the buffer is clamped: with 10 bytes left and 50 to skip, 0 remain, and the next
// read fails in kb_fill_input_buffer.
void skipInput(j_decompress_ptr info, long count)
{
    jpeg_source_mgr* source = info->src;
    if (count > 0) {
        size_t skip = static_cast<size_t>(count) < source->bytes_in_buffer ? static_cast<size_t>(count)
                                                                             : source->bytes_in_buffer;
        source->next_input_byte += skip;
        source->bytes_in_buffer -= skip;
    }
}

// Sends the decoder's own refusals through the same jump as libjpeg's errors, so the release of
// the object stays in one place.
void refuse(j_common_ptr info, const char* text, const char16_t* function)
{
    auto* state = reinterpret_cast<ErrorState*>(info->err);
    std::snprintf(state->message, sizeof state->message, "%s", text);
    fail(info, function);
}

}  // namespace

bool decodeJpeg(const uint8_t* bytes, uint32_t size, bool headerOnly, JpegPixels& out, JpegFailure& failure)
{
    jpeg_decompress_struct info;
    ErrorState errors;
    jpeg_source_mgr source;
    initErrors(errors);
    info.err = &errors.manager;
    // setjmp gives 0 on the first pass; the branch runs when fail jumps back with 1.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        setFailure(errors, failure);
        return false;
    }
    jpeg_create_decompress(&info);
    source.next_input_byte = bytes;
    source.bytes_in_buffer = size;
    source.init_source = doNothing;
    source.fill_input_buffer = kb_fill_input_buffer;
    source.skip_input_data = skipInput;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = doNothing;
    info.src = &source;
    jpeg_read_header(&info, TRUE);
    out.width = static_cast<int32_t>(info.image_width);
    out.height = static_cast<int32_t>(info.image_height);
    if (headerOnly) {
        jpeg_destroy_decompress(&info);
        return true;
    }
    // A 1000-byte file may claim 1,024,000 pixels: 1011x1011 passes and 1012x1012 is refused. The
    // product is taken in 64 bits so that it cannot wrap.
    if (uint64_t(info.image_width) * info.image_height > kMaxPixelsPerByte * size) {
        refuse(reinterpret_cast<j_common_ptr>(&info), "JPEG size does not match its data.", u"MemoryImageFile::loadJPG");
    }
    jpeg_start_decompress(&info);
    // Three components mean RGB rows here; a greyscale file gives one and a CMYK file four, and
    // both end in a failure.
    if (info.output_components != 3) {
        refuse(reinterpret_cast<j_common_ptr>(&info), "Not implemented.", u"MemoryImageFile::loadJPG");
    }
    const size_t stride = size_t(info.output_width) * 3;
    out.width = static_cast<int32_t>(info.output_width);
    out.height = static_cast<int32_t>(info.output_height);
    out.rgb.assign(stride * info.output_height, 0);
    // jpeg_read_scanlines advances output_scanline, which both selects the next row and ends the
    // loop.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.rgb.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool encodeJpeg(const JpegPixels& image, int32_t quality, std::vector<uint8_t>& out, JpegFailure& failure)
{
    jpeg_compress_struct info;
    ErrorState errors;
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    initErrors(errors);
    info.err = &errors.manager;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        setFailure(errors, failure);
        return false;
    }
    jpeg_create_compress(&info);
    // Given a null buffer, libjpeg allocates and grows the output with malloc. Address and length
    // are final after jpeg_finish_compress, and releasing the memory is left to this function.
    jpeg_mem_dest(&info, &buffer, &length);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults are chosen from in_color_space, so that is set first; the quality follows
    // because the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t stride = size_t(image.width) * 3;
    while (info.next_scanline < info.image_height) {
        // JSAMPROW is not const, but libjpeg just reads these rows. The image must hold width *
        // height * 3 bytes.
        JSAMPROW row = const_cast<uint8_t*>(image.rgb.data()) + stride * info.next_scanline;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    out.assign(buffer, buffer + length);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return true;
}
