// The cost of decoding one picture: by a picture helper of its own, by a helper kept for a run of
// pictures, and by the same decoder inside this process. The pictures are the test
// fixtures' family pictures.
#include "document/picture_apart.h"
#include "document/picture_loader.h"

#include <QDir>
#include <benchmark/benchmark.h>

using namespace kinsheet;

namespace {

QStringList FixturePictures()
{
    const QDir pics(QStringLiteral(KINSHEET_SOURCE_DIR "/tests/data/pics"));
    QStringList files;
    for (const QString &name :
         pics.entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files)) {
        if (!LoadPictureHere(pics.filePath(name)).isNull())
            files << pics.filePath(name);
    }
    return files;
}

template<typename Load> void DecodeEach(benchmark::State &state, Load load)
{
    const QStringList files = FixturePictures();
    if (files.isEmpty()) {
        state.SkipWithError("no fixture pictures");
        return;
    }
    qsizetype next = 0;
    for (auto _ : state) {
        const QImage image = load(files[next]);
        benchmark::DoNotOptimize(image.constBits());
        if (image.isNull()) {
            state.SkipWithError("a fixture picture did not decode");
            return;
        }
        next = (next + 1) % files.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PictureInProcess(benchmark::State &state)
{
    DecodeEach(state, [](const QString &path) { return LoadPictureHere(path); });
}
BENCHMARK(BM_PictureInProcess)->Unit(benchmark::kMillisecond);

void BM_PictureByHelper(benchmark::State &state)
{
    DecodeEach(state, [](const QString &path) { return LoadPicture(path); });
}
BENCHMARK(BM_PictureByHelper)->Unit(benchmark::kMillisecond);

// A run of pictures through one helper, as a chart build and a print decode them.
void BM_PictureBySession(benchmark::State &state)
{
    PictureDecoderSession session;
    DecodeEach(state, [&session](const QString &path) { return session.Load(path); });
}
BENCHMARK(BM_PictureBySession)->Unit(benchmark::kMillisecond);

} // namespace
