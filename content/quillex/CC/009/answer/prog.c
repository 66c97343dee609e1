/*
 * Appends one string to another in place.
 */
#include <stdio.h>

/* 请勿改动主函数main和其它函数中的任何内容，仅在函数fun的花括号中填入你编写的若干语句。 */
void fun(char *s, char *t)
{
    while (*s != '\0')
        s++;
    while (*t != '\0')
    {
        *s = *t;
        s++;
        t++;
    }
    *s = '\0';
}

int main(void)
{
    /* The caller must provide room for the result and its terminator; here 13 characters fit in
       80. */
    char s[80] = "Hello";
    fun(s, ", World");
    fun(s, "!");
    printf("%s\n", s);
    return 0;
}
