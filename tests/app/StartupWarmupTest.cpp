// Start-up's side threads: the font configuration, the font database and the image plugins are made ready beside
// the building of the windows, which come out as without them. A test binary of its own, so that nothing has
// measured text or read a picture before.
#include "support/UiDriver.h"

#include "app/MirvalApp.h"
#include "app/StartupWarmup.h"
#include "app/TForm1.h"
#include "app/TZEMBv2.h"

#include <QApplication>
#include <QFontInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sched.h>

#include <thread>
#include <vector>

namespace {

class StartupWarmupTest : public uitest::WindowTest {};

TEST_F(StartupWarmupTest, WindowsBuiltBesideItGetTheirFontAndPictures) {
    WarmUpFonts().join();
    const std::jthread warmup = WarmUpApplication();
    MirvalApp app;
    app.Start();

    EXPECT_EQ(QFontInfo(app.Form1->EPoisk->font()).family(), QString("Liberation Sans"));
    EXPECT_EQ(QFontInfo(app.ZEMBv2->Panel3->font()).family(), QString("Liberation Sans"));
    EXPECT_TRUE(QFontInfo(app.ZEMBv2->Panel3->font()).bold());
    EXPECT_FALSE(app.Form1->BOpen->icon().pixmap(16).isNull());
    EXPECT_FALSE(app.ZEMBv2->Image1->pixmap().isNull());
    EXPECT_TRUE(QImageReader::supportedImageFormats().contains("png"));
}

// The CPUs the calling thread may run on.
std::vector<int> AllowedCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &set)) {
                cpus.push_back(cpu);
            }
        }
    }
    return cpus;
}

// On a thread of its own, so that the test's own thread keeps its CPUs: allowed `from`, leaves `cpu`.
std::vector<int> CpusAfterLeaving(const std::vector<int>& from, int cpu) {
    std::vector<int> after;
    std::thread([&] {
        cpu_set_t set;
        CPU_ZERO(&set);
        for (int c : from) {
            CPU_SET(c, &set);
        }
        ASSERT_EQ(sched_setaffinity(0, sizeof set, &set), 0);
        LeaveCpu(cpu);
        after = AllowedCpus();
    }).join();
    return after;
}

TEST(StartupThreadTest, LeavesTheGivenCpuOnlyWhenAnotherIsAllowed) {
    const std::vector<int> all = AllowedCpus();
    ASSERT_FALSE(all.empty());
    const int first = all.front();
    // The only CPU allowed stays, and so do all when the CPU to leave is not among them or unknown.
    EXPECT_EQ(CpusAfterLeaving({first}, first), std::vector<int>({first}));
    EXPECT_EQ(CpusAfterLeaving({first}, first + 1), std::vector<int>({first}));
    EXPECT_EQ(CpusAfterLeaving({first}, -1), std::vector<int>({first}));
    if (all.size() < 2) {
        GTEST_SKIP() << "one CPU only";
    }
    const int second = all[1];
    EXPECT_EQ(CpusAfterLeaving({first, second}, first), std::vector<int>({second}));
    EXPECT_EQ(CpusAfterLeaving({first, second}, second), std::vector<int>({first}));
}

TEST(StartupThreadTest, WorkRunsOnItsThreadOffTheCallersCpu) {
    const std::vector<int> all = AllowedCpus();
    std::vector<int> seen;
    std::thread::id ranOn;
    const int caller = sched_getcpu();
    StartBeside([&] {
        seen = AllowedCpus();
        ranOn = std::this_thread::get_id();
    }).join();
    EXPECT_NE(ranOn, std::this_thread::get_id());
    // The caller may have moved to another CPU since it was asked, so only the count is sure.
    EXPECT_EQ(seen.size(), all.size() > 1 ? all.size() - 1 : all.size()) << "caller on CPU " << caller;
}

} // namespace
