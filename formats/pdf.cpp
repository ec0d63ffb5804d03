#include "formats/pdf.h"

#include "formats/png.h"

// No PointerHolder: the project uses std::shared_ptr only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>

void deflate_image(const picture &image, pdf_image &out, int compression_level)
{
    out.width = image.width;
    out.height = image.height;
    out.depth = png_bit_depth(image.colours.size());
    out.colours = image.colours;
    const size_t row_bytes = (static_cast<size_t>(image.width) * out.depth + 7) / 8;
    const size_t total = (row_bytes + 1) * image.height;
    // libpng's window: 32 KiB, halved while the whole image would still fit
    // in half of it, as it does for small images.
    int window_bits = 15;
    if (total <= 16384) {
        unsigned half_window = 1u << (window_bits - 1);
        while (total + 262 <= half_window) {
            half_window >>= 1;
            --window_bits;
        }
    }
    if (window_bits == 8)
        window_bits = 9;   // zlib takes 8 as 9 and writes 9 in the header
    z_stream z{};
    deflateInit2(&z, compression_level, Z_DEFLATED, window_bits, 8, Z_DEFAULT_STRATEGY);
    out.data.resize(deflateBound(&z, total));
    z.next_out = out.data.data();
    z.avail_out = static_cast<uInt>(out.data.size());
    // A row is its filter byte (0: none) then its packed indices.
    std::vector<Uint8> row(row_bytes + 1);
    for (int y = 0; y < image.height; ++y) {
        pack_png_row(&image.index[static_cast<size_t>(y) * image.width], image.width, 1, out.depth, nullptr,
                     row.data() + 1);
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
        deflate(&z, Z_NO_FLUSH);
    }
    deflate(&z, Z_FINISH);
    out.data.resize(z.total_out);
    deflateEnd(&z);
    // And as libpng does, the header then names the smallest window that
    // holds the whole image, with its check bits made good again.
    if (total <= 16384 && out.data.size() >= 2 && (out.data[0] & 0x0f) == 8 && (out.data[0] & 0xf0) <= 0x70) {
        unsigned info = out.data[0] >> 4;
        unsigned half_window = 1u << (info + 7);
        if (total <= half_window) {
            do {
                half_window >>= 1;
                --info;
            } while (info > 0 && total <= half_window);
            const unsigned cmf = (out.data[0] & 0x0fu) | (info << 4);
            out.data[0] = static_cast<unsigned char>(cmf);
            unsigned flags = out.data[1] & 0xe0u;
            flags += 0x1f - ((cmf << 8) + flags) % 0x1f;
            out.data[1] = static_cast<unsigned char>(flags);
        }
    }
}

namespace {

// qpdf's output straight into the sink; a failed write stops the writing,
// the sink keeping its errno.
struct sink_pipeline : Pipeline {
    sink &out;
    explicit sink_pipeline(sink &into) : Pipeline("sink", nullptr), out(into) {}
    void write(unsigned char const *data, size_t length) override
    {
        if (!put_bytes(out, data, length))
            throw std::runtime_error(strerror(out.error));
    }
    void finish() override {}
};

// The images' data, asked for as each is written. Its dictionary is
// completed here too: the writer reads it only after the data. Pages with
// the same colours share one colour space object, and images of the same
// size and depth one DecodeParms, which saves a few hundred bytes a page.
struct image_provider : QPDFObjectHandle::StreamDataProvider {
    QPDF *pdf = nullptr;
    std::map<QPDFObjGen, int> page_of;
    std::vector<QPDFObjectHandle> images;
    pdf_image_source next_image;
    int next_page = 0;
    std::string failure;   // the source's reason, once it has failed
    std::map<std::string, QPDFObjectHandle> colour_spaces;        // by palette
    std::map<std::pair<int, int>, QPDFObjectHandle> predictors;   // by width and depth

    QPDFObjectHandle colour_space(const std::string &palette)
    {
        QPDFObjectHandle &made = colour_spaces[palette];
        if (made.isInitialized())
            return made;
        QPDFObjectHandle space = QPDFObjectHandle::parse("[ /Indexed /DeviceRGB " +
                                                         std::to_string(palette.size() / 3 - 1) + " ]");
        space.appendItem(QPDFObjectHandle::newString(palette));
        return made = pdf->makeIndirectObject(space);
    }

    QPDFObjectHandle predictor(int width, int depth)
    {
        QPDFObjectHandle &made = predictors[{width, depth}];
        if (made.isInitialized())
            return made;
        // /Colors is 1 unless said otherwise, and so is /BitsPerComponent 8.
        std::string parameters = "<< /Predictor 15 /Columns " + std::to_string(width);
        if (depth != 8)
            parameters += " /BitsPerComponent " + std::to_string(depth);
        return made = pdf->makeIndirectObject(QPDFObjectHandle::parse(parameters + " >>"));
    }

    void provideStreamData(QPDFObjGen const &og, Pipeline *pipeline) override
    {
        const auto found = page_of.find(og);
        const int k = found == page_of.end() ? -1 : found->second;
        if (k != next_page)
            throw std::logic_error("page images asked for out of order");
        ++next_page;
        const pdf_image *image = nullptr;
        if (!next_image(k, image, failure))
            throw std::runtime_error(failure);
        QPDFObjectHandle dict = images[k].getDict();
        dict.replaceKey("/Width", QPDFObjectHandle::newInteger(image->width));
        dict.replaceKey("/Height", QPDFObjectHandle::newInteger(image->height));
        dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(image->depth));
        std::string palette;
        for (const colour_rgb &c : image->colours)
            palette += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
        dict.replaceKey("/ColorSpace", colour_space(palette));
        dict.replaceKey("/DecodeParms", predictor(image->width, image->depth));
        pipeline->write(image->data.data(), image->data.size());
        pipeline->finish();
    }
};

} // namespace

bool encode_pdf_with_images(sink &out, const std::string &document, const pdf_image_place &place,
                            const pdf_image_source &next_image, std::string &reason)
{
    sink_pipeline pipeline(out);
    auto provider = std::make_shared<image_provider>();
    provider->next_image = next_image;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("the pages' text", document.data(), document.size());
        provider->pdf = &pdf;
        // One placing for every page: each names the image in its own resources.
        char placing[128];
        snprintf(placing, sizeof placing, "q %.4f 0 0 %.4f %.4f %.4f cm /Im Do Q\n", place.width, place.height,
                 place.left, place.bottom);
        QPDFObjectHandle placing_stream = QPDFObjectHandle::newStream(&pdf, placing);
        int k = 0;
        for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(pdf).getAllPages()) {
            QPDFObjectHandle image = QPDFObjectHandle::newStream(&pdf);
            image.replaceStreamData(provider, QPDFObjectHandle::newName("/FlateDecode"),
                                    QPDFObjectHandle::newNull());
            QPDFObjectHandle dict = image.getDict();
            dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
            dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
            dict.replaceKey("/Interpolate", QPDFObjectHandle::newBool(false));
            provider->page_of[image.getObjGen()] = k++;
            provider->images.push_back(image);
            // The page's own resources, so that no two pages share an image name.
            QPDFObjectHandle page_object = page.getObjectHandle();
            QPDFObjectHandle resources = page_object.getKey("/Resources");
            resources = resources.isDictionary() ? resources.shallowCopy() : QPDFObjectHandle::newDictionary();
            QPDFObjectHandle xobjects = resources.getKey("/XObject");
            xobjects = xobjects.isDictionary() ? xobjects.shallowCopy() : QPDFObjectHandle::newDictionary();
            xobjects.replaceKey("/Im", image);
            resources.replaceKey("/XObject", xobjects);
            page_object.replaceKey("/Resources", resources);
            page.addPageContents(placing_stream, true);
            // cairo's transparency group for the page: nothing on it is
            // transparent, and it would cost bytes on every page.
            page_object.removeKey("/Group");
        }
        QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
        if (info.isDictionary())
            info.removeKey("/CreationDate");
        QPDFWriter writer(pdf);
        writer.setOutputPipeline(&pipeline);
        // Streams that come compressed (the images, cairo's pages and fonts)
        // go out as they are; the page objects are packed into compressed
        // object streams.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setCompressStreams(true);
        writer.setObjectStreamMode(qpdf_o_generate);
        writer.setDeterministicID(true);
        writer.write();
    } catch (const std::exception &e) {
        reason = out.error != 0 ? strerror(out.error) : !provider->failure.empty() ? provider->failure : e.what();
        return false;
    }
    return true;
}
