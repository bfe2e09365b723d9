// Keeps the game library non-empty while its folders fill up.
namespace mellowcap {
int gameLibraryAnchor = 0;
}
