/*
 * Checks how a texture cache loads pictures, at once or in the background, and when it uploads
 * them, answers requests and lets textures go. Most tests feed it from an in-memory file table
 * whose loader records reads and reader threads, so one read can be told from two and a worker
 * from the calling thread. Background loads move on when update is called, and their callbacks run
 * from there or from finishLoads. With frame lock on, a load is expected at an exact update
 * counted from its request, and an upload budget spreads larger pictures over several updates.
 */
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "engine/render/ImageDecodeQueue.h"
#include "engine/render/QuadVertex.h"
#include "engine/render/TexelCoverage.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/TestPaths.h"

using namespace engine;

namespace {

// Serves pictures from memory and counts who asked for what, from which thread.
struct FakeFiles {
    std::map<std::string, std::vector<uint8_t>> files;
    std::mutex mutex;
    std::map<std::string, int> reads;
    std::vector<std::thread::id> readers;

    // The returned function keeps a pointer to this struct, not a copy of the table: pictures put
    // into files later are served too, and the struct must outlive a cache that can still call it.
    // The tests therefore declare it before their cache, which is destroyed first.
    TextureCache::FileLoader loader()
    {
        return [this](const std::string& path) {
            // Workers may call the loader at the same time, so the counts, the thread list and the
            // lookup share one lock.
            std::lock_guard<std::mutex> lock(mutex);
            ++reads[path];
            readers.push_back(std::this_thread::get_id());
            auto found = files.find(path);
            // An unknown path gives empty bytes instead of an error; the tests expect the cache to
            // turn that into a null texture.
            return found == files.end() ? std::vector<uint8_t>() : found->second;
        };
    }
};

std::vector<uint8_t> pngOf(int w, int h)
{
    return Image(w, h, {10, 20, 30, 255}).encodePng();
}

using TextureCacheTest = LogicRenderFixture;

TEST_F(TextureCacheTest, LoadsEachPathOnceAndDropsOnlyUnusedTextures)
{
    FakeFiles fs;
    fs.files["a.png"] = pngOf(4, 2);
    fs.files["b.png"] = pngOf(1, 1);
    fs.files["junk.png"] = {1, 2, 3};
    TextureCache cache;
    cache.setFileLoader(fs.loader());

    Texture2D* a = cache.addImage("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width(), 4);
    EXPECT_EQ(cache.addImage("a.png"), a);
    EXPECT_EQ(fs.reads["a.png"], 1);
    EXPECT_EQ(cache.addImage("missing.png"), nullptr);
    EXPECT_EQ(cache.addImage("junk.png"), nullptr);
    // Failed loads leave no entry behind: of the three paths asked for, a.png alone is stored.
    EXPECT_EQ(cache.size(), 1u);

    // Takes a second reference beside the cache's own. That marks b as in use for the trim, and
    // keeps the texture alive when removeTexture drops the cache's reference and leaves a count of
    // 1.
    RefPtr<Texture2D> held = cache.addImage("b.png");
    EXPECT_EQ(cache.removeUnusedTextures(), 1u);  // a goes, b is held
    EXPECT_EQ(cache.getTextureForKey("a.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("b.png"), held.get());
    cache.removeTexture(held.get());
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(held->getReferenceCount(), 1u);

    // The cache's own loader reads real files, and refuses what is none (a FIFO would block).
    testsupport::TempDir dir;
    ASSERT_TRUE(Image(3, 3, {1, 2, 3, 255}).savePng((dir.path() / "real.png").string()));
    ASSERT_EQ(mkfifo((dir.path() / "pipe.png").c_str(), 0600), 0);
    TextureCache files;
    ASSERT_NE(files.addImage((dir.path() / "real.png").string()), nullptr);
    EXPECT_EQ(files.addImage((dir.path() / "pipe.png").string()), nullptr);
    EXPECT_EQ(files.addImage(dir.path().string()), nullptr);
}

TEST_F(TextureCacheTest, AsyncLoadDecodesOffThreadAndUploadsAtUpdate)
{
    FakeFiles fs;
    fs.files["a.png"] = pngOf(3, 3);
    TextureCache cache;
    cache.setFileLoader(fs.loader());

    std::vector<Texture2D*> gotA, gotBad;
    cache.addImageAsync("a.png", [&](Texture2D* t) { gotA.push_back(t); });
    // A second request for a path still loading joins the first: both callbacks run with the same
    // texture and the file is read once.
    cache.addImageAsync("a.png", [&](Texture2D* t) { gotA.push_back(t); });
    cache.addImageAsync("bad.png", [&](Texture2D* t) { gotBad.push_back(t); });
    EXPECT_TRUE(gotA.empty());  // never called from inside the request

    // The decode takes real time on a worker, so the loop waits, but for 10 seconds at most; a
    // load that gets lost then fails the size check below instead of hanging the run.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (cache.pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        cache.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(gotA.size(), 2u);
    ASSERT_NE(gotA[0], nullptr);
    EXPECT_EQ(gotA[0], gotA[1]);
    EXPECT_EQ(gotA[0], cache.getTextureForKey("a.png"));
    EXPECT_EQ(gotA[0]->width(), 3);
    ASSERT_EQ(gotBad.size(), 1u);
    EXPECT_EQ(gotBad[0], nullptr);
    EXPECT_EQ(fs.reads["a.png"], 1);
    for (std::thread::id reader : fs.readers) EXPECT_NE(reader, std::this_thread::get_id());

    // A path already cached is answered by the next update, without reading it again.
    Texture2D* again = nullptr;
    cache.addImageAsync("a.png", [&](Texture2D* t) { again = t; });
    cache.update();
    EXPECT_EQ(again, gotA[0]);
    EXPECT_EQ(fs.reads["a.png"], 1);

    // ... even when the cache lets go of it in between (a page change before the frame).
    Texture2D* afterDrop = nullptr;
    cache.addImageAsync("a.png", [&](Texture2D* t) { afterDrop = t; });
    cache.removeAllTextures();
    cache.update();
    ASSERT_NE(afterDrop, nullptr);
    EXPECT_EQ(afterDrop, cache.getTextureForKey("a.png"));
    EXPECT_EQ(afterDrop->width(), 3);
}

TEST_F(TextureCacheTest, DestroyingWithLoadsInFlightIsSafe)
{
    FakeFiles fs;
    for (int i = 0; i < 20; ++i) fs.files[std::to_string(i)] = pngOf(64, 64);
    bool called = false;
    {
        // The cache dies at the end of this block with up to 20 loads unfinished, while the file
        // table and the flag its callbacks write to live on outside. No update has run, so a true
        // flag would mean that the destructor answered a request.
        TextureCache cache;
        cache.setFileLoader(fs.loader());
        for (int i = 0; i < 20; ++i) cache.addImageAsync(std::to_string(i), [&](Texture2D*) { called = true; });
    }
    EXPECT_FALSE(called);
}

// Counts the updates until every callback of the loads asked for has run; -1 when they never do.
int updatesUntilAnswered(TextureCache& cache, const std::vector<std::string>& paths, std::vector<int>* answeredAt = nullptr)
{
    // -1 marks a path without an answer. Updates are numbered from 1, so a 0 would show a callback
    // run from inside the request itself.
    std::vector<int> at(paths.size(), -1);
    int update = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        cache.addImageAsync(paths[i], [&at, &update, i](Texture2D*) { at[i] = update; });
    }
    // Updates follow one another without a sleep, so the result counts updates and not time. The
    // cap of 1000 ends the loop when a load gets no answer.
    while (update < 1000 && std::count(at.begin(), at.end(), -1) > 0) {
        ++update;
        cache.update();
    }
    if (answeredAt) *answeredAt = at;
    return std::count(at.begin(), at.end(), -1) > 0 ? -1 : update;
}

TEST_F(TextureCacheTest, FrameLockedLoadsArriveAtTheSameUpdateHoweverSlowTheDecode)
{
    // With 40 ms per read, the loop of updates can get to the due one before the decode is done;
    // the count must still equal the latency, and the wait must not be booked as a synchronous
    // decode.
    for (int pause : {0, 40}) {
        SCOPED_TRACE(pause);
        FakeFiles fs;
        fs.files["a.png"] = pngOf(8, 8);
        TextureCache cache;
        cache.setFrameLocked(true);
        cache.setFileLoader([&fs, pause](const std::string& path) {
            // A slow disk or a busy machine: the answer must not move.
            std::this_thread::sleep_for(std::chrono::milliseconds(pause));
            return fs.loader()(path);
        });
        EXPECT_EQ(updatesUntilAnswered(cache, {"a.png"}), int(TextureCache::kFrameLockedLatency));
        EXPECT_NE(cache.getTextureForKey("a.png"), nullptr);
        EXPECT_EQ(cache.synchronousDecodes(), 0u);
    }
}

TEST_F(TextureCacheTest, UploadsKeepToTheBudgetInTheOrderAskedAndALargerPictureGoesUpInStrips)
{
    FakeFiles fs;
    for (const char* name : {"1", "2", "3", "4", "5"}) fs.files[name] = pngOf(16, 16);  // 1 KB each
    fs.files["big"] = pngOf(64, 64);                                                    // 16 KB
    TextureCache cache;
    cache.setFrameLocked(true);
    cache.setFileLoader(fs.loader());
    // Room for two 16x16 pictures at 4 bytes a texel: 2 * 1024 = 2048 bytes an update, or 8 rows
    // of "big".
    cache.setUploadBudget(2 * 16 * 16 * 4);
    std::vector<int> at;
    ASSERT_GT(updatesUntilAnswered(cache, {"1", "2", "3", "big", "4", "5"}, &at), 0);
    const int due = int(TextureCache::kFrameLockedLatency);
    // "big" (64 rows of 256 bytes) takes the 4 rows "3" leaves of its frame, then 8 a frame;
    // its last 4 rows leave room for "4" in the same frame.
    EXPECT_EQ(at, (std::vector<int>{due, due, due + 1, due + 9, due + 9, due + 10}));

    // A budget narrower than one row still moves a row a frame.
    fs.files["wide"] = pngOf(8, 3);
    cache.setUploadBudget(16);
    // A row of 8 texels is 32 bytes against a budget of 16, so the three rows go up at due, due +
    // 1 and due + 2.
    EXPECT_EQ(updatesUntilAnswered(cache, {"wide"}), due + 2);
}

// Pixels that show a row out of place or left unpremultiplied: every texel differs, and most
// are translucent.
Image stripedPicture(int w, int h)
{
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    // The first texel is (0, 37, 74, 111) and the second (159, 196, 233, 19): a channel moves on
    // by 159 modulo 251 from texel to texel. In a picture 32 wide a row is thus shifted by 68
    // against the one above, which makes swapped rows visible.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t((i * 37 + i / 4 * 11) % 251);
    Image image;
    image.initWithPixels(w, h, std::move(rgba));
    return image;
}

using TextureCachePixels = RenderFixture;

TEST_F(TextureCachePixels, APictureLargerThanTheBudgetIsHandedOverOnlyWhenEveryStripIsUpAndMatchesOneUploadedWhole)
{
    const Image picture = stripedPicture(32, 48);
    FakeFiles fs;
    fs.files["tall.png"] = picture.encodePng();
    TextureCache cache;
    cache.setFrameLocked(true);
    cache.setFileLoader(fs.loader());
    cache.setUploadBudget(5 * 32 * 4);  // five rows a frame: ten strips, the last of three rows
    Texture2D* handed = nullptr;
    int calls = 0;
    cache.addImageAsync("tall.png", [&](Texture2D* t) {
        handed = t;
        ++calls;
    });
    int updates = 0;
    while (calls == 0 && updates < 100) {
        cache.update();
        ++updates;
        // Until the callback has run the key must look absent, since a texture found half uploaded
        // could be drawn with rows missing.
        if (calls == 0) ASSERT_EQ(cache.getTextureForKey("tall.png"), nullptr) << "usable after update " << updates;
    }
    ASSERT_EQ(calls, 1);
    // The first strip goes up at the latency itself, so the tenth falls nine updates later.
    EXPECT_EQ(updates, int(TextureCache::kFrameLockedLatency) + 9);
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(handed, cache.getTextureForKey("tall.png"));
    EXPECT_FALSE(handed->isDrawnInto());

    // Decodes the same bytes directly and stores them under another key, as the reference for the
    // texture built from strips. This decode doesn't enter the cache's synchronous count, which is
    // still 0 at the end.
    Texture2D* whole = cache.addImage(ImageDecodeQueue::decode(fs.loader(), "tall.png"), "whole");
    ASSERT_NE(whole, nullptr);
    auto drawn = [&](Texture2D* texture) {
        renderer().beginFrame();
        renderer().clear({0, 0, 0, 1});
        renderer().addQuad({{texture}, makeQuad({0, 0, 32, 48}, {255, 255, 255, 255})});
        return render();
    };
    const Image expected = drawn(whole);
    const Image got = drawn(handed);
    ASSERT_EQ(got.byteSize(), expected.byteSize());
    EXPECT_TRUE(std::equal(got.data(), got.data() + got.byteSize(), expected.data()));
    // Two blank renders would also compare equal; a difference between two rows rules that out.
    EXPECT_NE(at(got, 3, 47), at(got, 3, 0)) << "the picture was drawn";
    ASSERT_TRUE(handed->coverage() && whole->coverage());
    EXPECT_EQ(handed->coverage()->drawn(), whole->coverage()->drawn()) << "what the decode found goes up too";

    // Wanted at once part way up (a page built before its loads are done): finished in one go.
    fs.files["tall2.png"] = fs.files["tall.png"];
    cache.addImageAsync("tall2.png", nullptr);
    // Strips start at the update numbered by the latency, so three more updates make four strips,
    // 20 of 48 rows, by the time the picture is asked for directly.
    for (int i = 0; i < int(TextureCache::kFrameLockedLatency) + 3; ++i) cache.update();
    ASSERT_EQ(cache.getTextureForKey("tall2.png"), nullptr);
    Texture2D* now = cache.addImage("tall2.png");
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(std::equal(got.data(), got.data() + got.byteSize(), drawn(now).data()));
    EXPECT_EQ(cache.synchronousDecodes(), 0u);
}

TEST_F(TextureCacheTest, AskingNowForAPictureOnItsWayFinishesThatLoadInsteadOfReadingItAgain)
{
    FakeFiles fs;
    fs.files["a.png"] = pngOf(5, 5);
    TextureCache cache;
    cache.setFileLoader(fs.loader());
    Texture2D* answered = nullptr;
    bool called = false;
    cache.addImageAsync("a.png", [&](Texture2D* t) {
        answered = t;
        called = true;
    });
    // The load is still pending here: the call completes it and returns its texture, but leaves
    // the callback waiting for the next update.
    Texture2D* now = cache.addImage("a.png");
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(fs.reads["a.png"], 1);
    EXPECT_EQ(cache.synchronousDecodes(), 0u) << "decoded once, for the load on its way";
    EXPECT_FALSE(called) << "callbacks run from update, never from inside a request";
    cache.update();
    EXPECT_TRUE(called);
    EXPECT_EQ(answered, now);

    // A picture nobody loaded is read here, and counted.
    fs.files["b.png"] = pngOf(2, 2);
    ASSERT_NE(cache.addImage("b.png"), nullptr);
    EXPECT_EQ(cache.synchronousDecodes(), 1u);
}

TEST_F(TextureCacheTest, FinishingLoadsAnswersEveryRequestNowAndPinnedPicturesOutliveTheTrim)
{
    FakeFiles fs;
    fs.files["a.png"] = pngOf(4, 4);
    fs.files["b.png"] = pngOf(4, 4);
    TextureCache cache;
    cache.setFrameLocked(true);
    cache.setFileLoader(fs.loader());
    std::vector<std::string> answered;
    cache.addImageAsync("a.png", [&](Texture2D*) {
        answered.push_back("a.png");
        // A load asked for from a callback is finished too.
        cache.addImageAsync("b.png", [&](Texture2D*) { answered.push_back("b.png"); });
    });
    // No update has run, so finishLoads has to pass over the frame-locked latency and run the
    // callbacks itself. It goes on until nothing is pending, which takes in b.png, requested while
    // a.png is being answered.
    cache.finishLoads();
    EXPECT_EQ(answered, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(cache.pendingCount(), 0u);

    cache.pin("a.png");
    // Nobody outside the cache holds either picture; the pin alone keeps a.png, so the one removed
    // is b.png.
    EXPECT_EQ(cache.removeUnusedTextures(), 1u);
    EXPECT_NE(cache.getTextureForKey("a.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("b.png"), nullptr);
    EXPECT_TRUE(cache.removeTextureForKey("a.png")) << "a pin keeps a picture from the trim only";
}

TEST_F(TextureCacheTest, WithoutWorkersEachUpdateDecodesOnePicture)
{
    FakeFiles fs;
    fs.files["a.png"] = pngOf(4, 4);
    fs.files["b.png"] = pngOf(4, 4);
    // Zero workers leaves the decoding to update, on the calling thread: a.png is answered at
    // update 1 and b.png at update 2.
    TextureCache cache(0);
    cache.setFileLoader(fs.loader());
    std::vector<int> at;
    ASSERT_EQ(updatesUntilAnswered(cache, {"a.png", "b.png"}, &at), 2);
    EXPECT_EQ(at, (std::vector<int>{1, 2}));
    for (std::thread::id reader : fs.readers) EXPECT_EQ(reader, std::this_thread::get_id());
}

}  // namespace
