// Placeholder translation unit for a layer whose code has not landed yet.
