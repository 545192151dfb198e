#include "ethercat/gui/ProcessDataMapPanel.h"

#include "ethercat/gui/ProcessDataMapWidget.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>

namespace cfq {

ProcessDataMapPanel addProcessDataMapPanel(QTabWidget& tabs)
{
    QWidget* parent = tabs.parentWidget();
    auto* splitter = new QSplitter(Qt::Horizontal, parent);
    splitter->setObjectName(QStringLiteral("SP_Map"));
    delete parent->layout()->replaceWidget(&tabs, splitter);

    ProcessDataMapPanel panel{};
    panel.SP_Map = splitter;
    panel.P_Map = new QWidget(splitter);
    panel.P_Map->setObjectName(QStringLiteral("P_Map"));
    panel.L_Map = new QLabel;
    panel.L_Map->setObjectName(QStringLiteral("L_Map"));
    QFont bold = panel.L_Map->font();
    bold.setBold(true);
    panel.L_Map->setFont(bold);
    panel.L_MapSize = new QLabel;
    panel.L_MapSize->setObjectName(QStringLiteral("L_MapSize"));
    panel.L_MapSize->setTextFormat(Qt::PlainText);
    panel.L_EsiWarnings = new QLabel;
    panel.L_EsiWarnings->setObjectName(QStringLiteral("L_EsiWarnings"));
    panel.L_EsiWarnings->setTextFormat(Qt::PlainText);
    panel.L_EsiWarnings->setStyleSheet(QStringLiteral("color: rgb(176, 96, 0); font-weight: bold;"));
    panel.L_EsiWarnings->hide();
    panel.Map = new ProcessDataMapWidget(panel.P_Map);
    panel.Map->setObjectName(QStringLiteral("ProcessDataMap"));

    // The caption and the size stand at the right of the tab row, next to
    // the map, so the map keeps the whole height and needs no width for them.
    auto* heading = new QWidget(&tabs);
    heading->setObjectName(QStringLiteral("P_MapHeading"));
    auto* caption = new QHBoxLayout(heading);
    caption->setContentsMargins(8, 0, 4, 0);
    caption->setSpacing(12);
    caption->addWidget(panel.L_Map);
    caption->addWidget(panel.L_MapSize);
    caption->addWidget(panel.L_EsiWarnings);
    tabs.setCornerWidget(heading, Qt::TopRightCorner);
    auto* layout = new QVBoxLayout(panel.P_Map);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel.Map, 1);

    splitter->addWidget(&tabs);
    splitter->addWidget(panel.P_Map);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    return panel;
}

void showGridsWhole(const ProcessDataMapPanel& panel, QTabWidget& tabs,
                    std::initializer_list<const QTableView*> grids)
{
    // The frames, margins, row numbers and scroll bar around the shown grid's
    // columns are the same for every grid.
    const auto* shown = qobject_cast<const QTableView*>(tabs.currentWidget()->findChild<QTableView*>());
    const int around = tabs.width() - shown->viewport()->width();
    int columns = 0;
    for (const QTableView* grid : grids)
        columns = std::max(columns, grid->horizontalHeader()->length());
    const int available = panel.SP_Map->width() - panel.SP_Map->handleWidth();
    const int gridsWidth = std::min(available, around + columns);
    panel.SP_Map->setSizes({gridsWidth, available - gridsWidth});
}

} // namespace cfq
