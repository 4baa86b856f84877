// Anchor source for shared libraries made only of object libraries.
