// Defines an empty function that takes no arguments and returns nothing.
void converterSimPlaceholder() {}
