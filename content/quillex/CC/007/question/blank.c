/*
 * Walks s to its terminator with i, while j separately tracks the next write position in t.
 */
#include <stdio.h>

void fun(char *s, char *t)
{
    int i, j = 0;
    for (i = 0; s[i] != '\0'; i++)
/**********found**********/
        if (___1___)
/**********found**********/
            t[j++] = ___2___;
/**********found**********/
    t[j] = ___3___;
}

int main(void)
{
    char s[] = "ABCDEFGHIJK";
    char t[80];
    fun(s, t);
    printf("%s\n", t);
    return 0;
}
