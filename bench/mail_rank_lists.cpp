// The mailbox redrawn with 30 mails and the ranking drawn with 100 rows, every row in
// view and filled (the fill runs on the frame after the rows are placed). Targets: each
// under 2 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/director.h"
#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/social/mail/PanelMail.h"
#include "src/app/panels/social/rank/PanelChart.h"
#include "src/app/startup/screen_list.h"
#include "src/app/ui/UITableView.h"
#include "tests/support/platform/headless_app.h"

namespace {

constexpr int64_t kNow = 1700003600;

struct Screens {
    plat::test::HeadlessEnv env;

    Screens() {
        plat::log::setDebugLevel(0);  // the missing art of a run without pictures is no news
        app::createNetClient();
        plat::FileUtils::instance().addSearchPath(std::string(SOURCE_ROOT) + "/res/");
        app::registerAllScreens();
        plat::Director::instance().getClock().pinWallSeconds(kNow);
    }
    ~Screens() {
        plat::Director::instance().getClock().unpinWall();
        app::destroyNetClient();
    }
    // Puts a screen's root in the scene and makes its table tall enough for every row.
    void show(const plat::NodePtr& root, const std::string& table, float rows, float rowHeight) {
        env.scene->addChild(root);
        auto list = std::dynamic_pointer_cast<app::UITableView>(root->findByName(table));
        list->setViewSize({list->getViewSize().width, rows * rowHeight});
    }
};

void BM_MailboxRedraw30(benchmark::State& state) {
    Screens s;
    for (int i = 0; i < 30; ++i) {
        app::NetMail m;
        m.id = "m" + std::to_string(i);
        m.title = "邮件" + std::to_string(i);
        m.content = "第" + std::to_string(i) + "封信的内容，带一个<font color=#ff0000>红字</font>。";
        m.date = int(kNow - i * 40000);
        m.isOpen = i % 2;
        for (int k = 0; k < i % 4; ++k) m.item.push_back({1000 + k, k + 1});
        app::NetClient->mails.push_back(m);
    }
    app::PanelMail mail;
    auto root = mail.initView({});
    s.show(root, "list_mails", 30, 96);
    mail.onPanelOpen({});
    for (auto _ : state) {
        mail.refreshPanel();
        s.env.step(1);
    }
}
BENCHMARK(BM_MailboxRedraw30)->Unit(benchmark::kMicrosecond);

void BM_ChartDraw100(benchmark::State& state) {
    Screens s;
    app::ChartPage page;
    for (int i = 0; i < 100; ++i) {
        app::ChartItem r;
        r.name = "玩家" + std::to_string(i);
        r.lv = 100 - i;
        r.param = 100000 - i;
        r.job = 100 + i % 3;
        r.guild = i % 2 ? "龙腾" : "";
        page.rows.push_back(r);
    }
    page.chartRank = 12;
    app::NetClient->mChartData[app::PanelChart::kPowerChart] = page;
    app::PanelChart chart;
    auto root = chart.initView({});
    s.show(root, "ListView_1", 100, 56);
    chart.onPanelOpen({});
    chart.pushButton(std::dynamic_pointer_cast<plat::Button>(root->findByName("Button_109")));
    for (auto _ : state) {
        chart.handleChartList();
        s.env.step(1);
    }
}
BENCHMARK(BM_ChartDraw100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
