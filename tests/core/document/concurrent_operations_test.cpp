// Two operations at once on documents whose inner names agree, as two programs (two windows, a window
// and a script) run them: one is held between its steps while the other runs whole, round after
// round, and each ends with its own complete result.
#include "document/replay_document.h"
#include "model/operation_folder.h"
#include "model/working_folder.h"
#include "support/cabinet_packer.h"
#include "support/route_data_builder.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <semaphore>
#include <thread>

namespace wl {
namespace {

using test::BuiltLayer;
using test::BuiltNode;
using test::RouteDataBuilder;

// Set on the thread whose operation is held at its midpoint.
thread_local bool heldHere = false;

// Holds the marked thread's operation at its midpoint until the other side is done.
class MidpointHold {
public:
    MidpointHold() {
        previous_ = setOperationMidpointObserver([this](const QString&) {
            if (!heldHere)
                return;
            heldHere = false;
            arrived_.release();
            resume_.acquire();
        });
    }
    ~MidpointHold() { setOperationMidpointObserver(previous_); }

    // Runs held on a thread of its own, waits until it reaches its midpoint, runs meanwhile, then
    // lets held finish.
    void interleave(const std::function<void()>& held, const std::function<void()>& meanwhile) {
        std::thread thread([&] {
            heldHere = true;
            held();
            heldHere = false;
            arrived_.release(); // in case held never reached its midpoint
        });
        arrived_.acquire();
        meanwhile();
        resume_.release();
        thread.join();
    }

private:
    MidpointObserver previous_;
    std::binary_semaphore arrived_{0};
    std::binary_semaphore resume_{0};
};

class ConcurrentOperations : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(temp_.filePath("tmp")));
        ASSERT_TRUE(QDir().mkpath(temp_.filePath("a")));
        ASSERT_TRUE(QDir().mkpath(temp_.filePath("b")));
        previousRoot_ = setWorkingFolderRoot(temp_.filePath("tmp"));
        for (ReplayDocument* document : {&writerA_, &writerB_, &readerA_, &readerB_}) {
            document->setListStyleSource([] { return ListStyles{}; });
            ASSERT_TRUE(document->allocate());
            document->resetToNew();
        }
        ASSERT_TRUE(writerA_.importContainer(container("a/trip.txa", "alpha", 3)));
        ASSERT_TRUE(writerB_.importContainer(container("b/trip.txa", "bravo", 5)));
    }
    void TearDown() override { setWorkingFolderRoot(previousRoot_); }

    // A container whose route data file has the same inner name as every other.
    QString container(const QString& name, const QByteArray& layerName, int nodes) {
        RouteDataBuilder b;
        BuiltLayer layer;
        layer.name = layerName;
        layer.icon = test::pngBytes(16, 8, 0xFF0000);
        b.layers = {layer};
        for (int n = 0; n < nodes; ++n)
            b.nodes.append(BuiltNode{0, -1, 10 + 20 * n, 10 + 10 * n, 600 * n, 600 * n + 60});
        const QString path = temp_.filePath(name);
        EXPECT_TRUE(test::packOneFile(path, "trip.dat", b.build()));
        return path;
    }
    QString document(const char* folder) const {
        return temp_.filePath(QStringLiteral("%1/trip.wlm").arg(folder));
    }

    static bool holds(const ReplayDocument& document, const char* layerName, int nodes) {
        return document.state().layerCount == 1 && document.state().nodeCount == nodes &&
               QByteArray(document.state().layers[0].name) == layerName;
    }

    QTemporaryDir temp_;
    QString previousRoot_;
    ReplayDocument writerA_, writerB_, readerA_, readerB_;
};

TEST_F(ConcurrentOperations, SavesAndOpensOfOneInnerNameNeverMeet) {
    MidpointHold hold;
    for (int round = 0; round < 100; ++round) {
        // A save held between building its body and writing its cabinet.
        Result savedA;
        hold.interleave([&] { savedA = writerA_.saveDocumentFile(document("a")); },
                        [&] {
                            ASSERT_TRUE(writerB_.saveDocumentFile(document("b")));
                            ASSERT_TRUE(readerB_.readDocumentFile(document("b")));
                            EXPECT_TRUE(holds(readerB_, "bravo", 5)) << "round " << round;
                        });
        ASSERT_TRUE(savedA) << "round " << round << ": " << savedA.fullText().toStdString();
        ASSERT_TRUE(readerA_.readDocumentFile(document("a")));
        ASSERT_TRUE(holds(readerA_, "alpha", 3)) << "round " << round;

        // An open held between opening the cabinet and reading its body.
        Result openedA;
        hold.interleave([&] { openedA = readerA_.readDocumentFile(document("a")); },
                        [&] {
                            ASSERT_TRUE(writerB_.saveDocumentFile(document("b")));
                            ASSERT_TRUE(readerB_.readDocumentFile(document("b")));
                        });
        ASSERT_TRUE(openedA) << "round " << round << ": " << openedA.fullText().toStdString();
        ASSERT_TRUE(holds(readerA_, "alpha", 3)) << "round " << round;
    }
    ASSERT_TRUE(QDir(temp_.filePath("tmp/" + workingFolderName())).exists());
    EXPECT_TRUE(QDir(temp_.filePath("tmp/" + workingFolderName())).isEmpty());
}

} // namespace
} // namespace wl
