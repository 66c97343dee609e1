/*
 * Removes one character from a string in place.
 */
#include <stdio.h>

void fun(char *s, char c)
{
    int i, j = 0;
    /* j never passes i, so a write cannot destroy a character that is still unread. */
    for (i = 0; s[i] != '\0'; i++)
        if (s[i] != c)
/**********found**********/
            s[j++] = s[i];
/**********found**********/
    s[j] = '\0';
}

int main(void)
{
    char s[80] = "turbo c and borland c++";
    fun(s, 'c');
    printf("%s\n", s);
    return 0;
}
