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

ProcessDataMapPanel addProcessDataMapPanel(QTabWidget& tabs, QWidget& title)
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

    // The caption, the size and the warnings close the title panel at its
    // right, on the line of its description: right-aligned over the map,
    // however the user sizes the map, and they take no width from the grids
    // and no height from the map.
    auto* heading = new QHBoxLayout;
    heading->setSpacing(12);
    heading->addStretch(1);
    heading->addWidget(panel.L_Map);
    heading->addWidget(panel.L_MapSize);
    heading->addWidget(panel.L_EsiWarnings);
    auto* titleColumn = new QVBoxLayout(&title);
    titleColumn->setContentsMargins(0, 0, 8, 7);
    titleColumn->addStretch(1);
    titleColumn->addLayout(heading);
    auto* layout = new QVBoxLayout(panel.P_Map);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel.Map, 1);

    splitter->addWidget(&tabs);
    splitter->addWidget(panel.P_Map);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    // The map can be dragged shut, the tabs only as far as they stay whole.
    splitter->setCollapsible(0, false);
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
