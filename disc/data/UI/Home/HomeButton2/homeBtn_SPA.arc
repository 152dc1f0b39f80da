HOME menu layout archive (_SPA): a placeholder of the menu stand-in, handed to it but not read.
