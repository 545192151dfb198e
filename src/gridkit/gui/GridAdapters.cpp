/*
 * Gives each grid widget its shared double-click and key behaviour. Every event builds a fresh
 * BasicGridAdapter over the widget and reads the options as they are at that moment, so an option
 * changed later applies without reconnecting.
 */
#include "gridkit/gui/GridAdapters.h"

#include "gridkit/RowOperations.h"

namespace cfq {

void connectSharedBehaviour(GridWidget& widget, const TableOptions& options)
{
    QObject::connect(&widget, &GridWidget::gridDoubleClicked, &widget,
                     [&widget, &options](int column, int row) {
                         BasicGridAdapter grid(widget);
                         fitColumnOnHeaderDoubleClick(grid, row, column, options.Double_Click_Auto_Size);
                     });
    widget.setKeyFilter([&widget, &options](int key) {
        BasicGridAdapter grid(widget);
        return moveOnEnter(grid, key, options.Enable_Jump_Field_Tables);
    });
}

} // namespace cfq
