// Writes silence.ogg: three seconds of silence, 8 kHz mono, as Ogg Vorbis without tags.
// The tests tag copies of it with TagLib. Build and run: the makeogg target (not in the default
// build), then commit the file it writes to tests/data.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vorbis/vorbisenc.h>

namespace {

void writePage(std::FILE *out, const ogg_page &page)
{
    std::fwrite(page.header, 1, size_t(page.header_len), out);
    std::fwrite(page.body, 1, size_t(page.body_len), out);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeogg OUT.ogg\n");
        return 2;
    }
    std::FILE *out = std::fopen(argv[1], "wb");
    if (!out)
        return 1;
    constexpr long Rate = 8000;
    constexpr long Samples = 3 * Rate;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, Rate, -0.1f) != 0)
        return 1;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1); // a fixed serial: the same bytes every time
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0)
        writePage(out, page);

    long written = 0;
    bool ended = false;
    while (!ended) {
        const long count = written < Samples ? std::min(1024L, Samples - written) : 0;
        float **buffer = vorbis_analysis_buffer(&dsp, int(count));
        if (count > 0)
            std::memset(buffer[0], 0, sizeof(float) * size_t(count));
        vorbis_analysis_wrote(&dsp, int(count));
        written += count;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage(out, page);
                    if (ogg_page_eos(&page))
                        ended = true;
                }
            }
        }
        if (count == 0 && !ended) {
            while (ogg_stream_flush(&stream, &page) != 0) {
                writePage(out, page);
                ended = ended || ogg_page_eos(&page);
            }
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return std::fclose(out) == 0 ? 0 : 1;
}
