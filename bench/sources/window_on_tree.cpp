#include "window_on_tree.h"

#include "generated_tree.h"

WindowOnTree::WindowOnTree(int folders, int filesPerFolder)
{
    makeTree(m_dir.path(), folders, filesPerFolder);
    clearSettings();
    Form1& shown = fixture.create();
    shown.Form_Load();
    shown.show();
}
