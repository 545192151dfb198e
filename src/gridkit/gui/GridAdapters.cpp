#include "gridkit/gui/GridAdapters.h"

#include "app/AppState.h"
#include "gridkit/RowOperations.h"

namespace cfq {

void connectSharedBehaviour(GridWidget& widget, const AppState& state)
{
    QObject::connect(&widget, &GridWidget::gridDoubleClicked, &widget,
                     [&widget, &state](int column, int row) {
                         BasicGridAdapter grid(widget);
                         fitColumnOnHeaderDoubleClick(grid, row, column, state.Double_Click_Auto_Size);
                     });
    widget.setKeyFilter([&widget, &state](int key) {
        BasicGridAdapter grid(widget);
        return moveOnEnter(grid, key, state.Enable_Jump_Field_Tables);
    });
}

} // namespace cfq
